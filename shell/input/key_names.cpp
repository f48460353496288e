/*
 * Turns a key code into its display text. Digits, letters, number pad digits and function keys lie
 * in contiguous ranges and are computed from the code; other codes go to a table that is built the
 * first time a call gets that far and then kept.
 */
#include "shell/input/key_names.hpp"

#include <map>

std::string keyCodeName(int code) {
    if (code >= 48 && code <= 57) return std::string(1, static_cast<char>('0' + (code - 48)));
    if (code >= 65 && code <= 90) return std::string(1, static_cast<char>('A' + (code - 65)));
    if (code >= 96 && code <= 105) return "Num " + std::to_string(code - 96);
    // The offset is 111 because the names start at F1: 112 gives "F1" and 123 gives "F12".
    if (code >= 112 && code <= 123) return "F" + std::to_string(code - 111);
    // The arrow keys 37 to 40 (left, up, right, down) show as arrows: the GUI's faces have them.
    static const std::map<int, std::string> names{
        {8, "Erase"},        {9, "Tab"},           {12, "Clear"},   {13, "Return"},  {19, "Pause"},
        {20, "Caps Lock"},   {32, "Space"},        {33, "Pg U"},    {34, "Pg D"},    {35, "End"},
        {36, "Home"},        {37, "\u2190"},       {38, "\u2191"},  {39, "\u2192"},  {40, "\u2193"},
        {41, "Select"},      {42, "Print"},        {43, "Execute"}, {44, "Screen"},  {45, "Insert"},
        {46, "Delete"},      {47, "Help"},         {106, "Num *"},  {107, "Num +"},  {109, "Num -"},
        {110, "Num ."},      {111, "Num /"},       {144, "Num L."}, {145, "Scroll Lock"},
        {160, "Shift"},      {161, "Shift"},       {162, "Ctrl"},   {163, "Ctrl"},   {164, "Alt"},
        {165, "Alt"},        {186, ";"},           {188, ","},      {190, "."},      {191, "/"},
        {192, "Tilde"},      {219, "["},           {221, "]"},      {222, "Quote"},  {226, "\\"},
    };
    auto it = names.find(code);
    // Left and right keys share a name (160 and 161 are both "Shift"), so a name can't be turned
    // back into a code.
    return it == names.end() ? std::string() : it->second;
}
