#pragma once
// T_Float: a 32-bit float property with inclusive limits, stored as a child element holding the
// value with 3 decimals and written only when it differs from its default.

#include "entities/properties/toi.hpp"

#include <string>

/// Float property wrapper.
class T_Float : public TOI {
  public:
    float v = 0.0f;             ///< current value
    float minValor = 0.0f;      ///< inclusive lower limit
    float maxValor = 0.0f;      ///< inclusive upper limit
    float defaultValor = 0.0f;  ///< saved only when `v` differs from this (as a 32-bit float)
    std::string inspectorTitle; ///< title of the inspector row
    std::string nodeName;       ///< name of the child element in the entities file

    /// Stores default, limits, node name and title, then applies the default through `Set`.
    T_Float(TB2Object* owner, float defaultValue, float minimum, float maximum, std::string node,
            std::string title);

    /// Re-defaults as `T_Int::Init`: limits of 0 and an empty title are kept.
    T_Float& Init(float defaultValue, float minimum, float maximum, const std::string& title = {});

    /// The value.
    float Get() const { return v; }
    /// Stores `value` clamped as `T_Int::Set`; a value that is not a number ends at the minimum.
    void Set(float value);
    /// `Set` with the text read by the float rule ("-.5" gives -0.5; no number gives 0).
    void setInspectorValor(const std::string& text);

    /// Element named `nodeName` (any case): its text goes to `setInspectorValor`.
    void loadFromXml(xmlNode* element) override;
    /// A child `nodeName` with 3 decimals when the value differs from the default, even below the
    /// printed precision (0.0004 writes "0.000").
    void saveToXML(xmlNode* entityElement) const override;
    /// One row "setInspectorValor": title, value with 3 decimals.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Parent dropped, numbers 0, texts empty.
    void Remove() override;
};
