#pragma once
// T_Int: an integer property with inclusive limits, stored as a child element holding decimal
// text and written only when it differs from its default.

#include "entities/properties/toi.hpp"

#include <string>

/// Integer property wrapper.
class T_Int : public TOI {
  public:
    int v = 0;                  ///< current value
    int minValor = 0;           ///< inclusive lower limit
    int maxValor = 0;           ///< inclusive upper limit
    int defaultValor = 0;       ///< saved only when `v` differs from this
    std::string inspectorTitle; ///< title of the inspector row
    std::string nodeName;       ///< name of the child element in the entities file

    /// Stores default, limits, node name and title (unchanged: the caller localises it), then
    /// applies the default through `Set`.
    T_Int(TB2Object* owner, int defaultValue, int minimum, int maximum, std::string node, std::string title);

    /// Re-defaults: `defaultValor` := `defaultValue`; a limit of 0 leaves that limit unchanged;
    /// an empty title leaves the title; then `Set` with the default.
    T_Int& Init(int defaultValue, int minimum, int maximum, const std::string& title = {});

    /// The value.
    int Get() const { return v; }
    /// Stores `value` clamped: not above the minimum gives the minimum, then not below the
    /// maximum gives the maximum (the minimum wins when the limits cross).
    void Set(int value);
    /// `Set` with the text read by the integer rule ("$1F" 31, "%101" 5, " 42abc" 42, none 0).
    void setInspectorValor(const std::string& text);

    /// Element named `nodeName` (any case): its text goes to `setInspectorValor`.
    void loadFromXml(xmlNode* element) override;
    /// A child `nodeName` with the decimal value when it differs from the default.
    void saveToXML(xmlNode* entityElement) const override;
    /// One row "setInspectorValor": title, decimal value.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Parent dropped, numbers 0, texts empty.
    void Remove() override;
};
