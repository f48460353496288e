#pragma once
// Registration of the property wrappers' text setters (and the skin property's frame field) by
// name, through which the inspector and the tweens reach them.

/// Registers every wrapper type with the reflection registry; later calls do nothing. Start-up
/// calls it once; the inspector calls it before its first row.
void registerPropertyTypes();
