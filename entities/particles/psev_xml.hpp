#pragma once
// Reading and writing one animated channel (TPSEV) as the attributes of an XML element, as the
// particle and emitter entries of a level's particles file hold them.

#include <libxml/tree.h>

class TPSEV;

/// Writes `channel` onto `element`: "start", "end", "variance" with `decimals` decimals, then
/// "ease", "function", "pingpong" as integers, then "random" (same decimals) only when
/// `randomValue` is not 0. Nothing when the element or the channel is missing.
void savePSEVToNode(xmlNode* element, const TPSEV* channel, float randomValue, int decimals);
/// Reads `channel` from the attributes of `element`: "start", "end", "variance" as numbers,
/// "pingpong", "ease", "function" as integers; a missing attribute reads as 0. Nothing when the
/// element or the channel is missing.
void loadPSEVFromNode(const xmlNode* element, TPSEV* channel);
/// `loadPSEVFromNode`, and returns the attribute "random" read as a number (0 when missing).
float loadPSEVAndRandomFromNode(const xmlNode* element, TPSEV* channel);
