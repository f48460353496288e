#pragma once
// T_String: a text property, stored as a child element holding the text and written only when
// it differs from its default (case-sensitive).

#include "entities/properties/toi.hpp"

#include <string>

/// Text property wrapper.
class T_String : public TOI {
  public:
    std::string v;              ///< current text
    std::string defaultValor;   ///< saved only when `v` differs from this
    std::string inspectorTitle; ///< title of the inspector row
    std::string nodeName;       ///< name of the child element in the entities file

    /// Stores default, node name and title, then applies the default through `Set`.
    T_String(TB2Object* owner, std::string defaultValue, std::string node, std::string title);

    /// `defaultValor` := `defaultValue`; a non-empty title replaces the title; then `Set`.
    T_String& Init(const std::string& defaultValue, const std::string& title = {});

    /// The text.
    const std::string& Get() const { return v; }
    /// Stores `value` without its leading and trailing characters of code 32 or below.
    void Set(const std::string& value);
    /// `Set` with the text unchanged.
    void setInspectorValor(const std::string& text);

    /// Element named `nodeName` (any case): all its text goes to `setInspectorValor`.
    void loadFromXml(xmlNode* element) override;
    /// A child `nodeName` holding the text when it differs from the default.
    void saveToXML(xmlNode* entityElement) const override;
    /// One row "setInspectorValor": title, the text.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Parent dropped, texts empty.
    void Remove() override;
};
