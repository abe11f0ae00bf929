#pragma once

/// Key filters for the key-press handlers of entry boxes: the handler replaces the
/// typed key code with the filter's answer (0 cancels the key). Key codes are the
/// typed character's code.

/// a..z become A..Z and the apostrophe becomes the back-quote (96), so a name typed
/// into the box can never carry a quote; every other key comes back unchanged.
int UpperCaseKeyNoQuote(int keyAscii);

/// Any typed character upper-cased, accented letters included; 0 stays 0 and
/// non-letters come back unchanged.
int UpperCaseKey(int keyAscii);

/// The key-press filter component's call on every key typed into a request entry box:
/// letters come out as capitals, everything else as typed (`UpperCaseKey`).
inline int AllUppers(int keyAscii) { return UpperCaseKey(keyAscii); }
