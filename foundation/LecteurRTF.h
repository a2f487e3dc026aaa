// A small reader of rich text (RTF): splits a text into groups, control words, control symbols and plain
// text, and gives the plain text a rich-edit control would show. The rich-text editor's loading reuses the
// tokens; the utility function RTFEnTexte uses the plain text.
//
// What the plain text keeps: text outside the destinations that carry no visible text (font, colour and
// style tables, document information, pictures, "\*" groups), "\par" as a paragraph end, "\line" as a line
// end, "\tab" as a tab, "\'hh" as the Windows-1252 character of code hh, "\uN" as the Unicode character N
// (then skipping as many fall-back characters as "\ucN" says, 1 by default), "\~" as a no-break space,
// "\-" dropped, "\{", "\}" and "\\" as themselves. A malformed text never raises: an unclosed group ends
// at the end of the text, a stray "}" is ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

enum class TTypeJetonRTF { DebutGroupe, FinGroupe, MotControle, SymboleControle, Texte };

struct TJetonRTF {
  TTypeJetonRTF Type = TTypeJetonRTF::Texte;
  // Control word without its backslash ("par"), control symbol character ("'" for an escape), or text.
  std::string Valeur;
  bool AParametre = false;
  int32_t Parametre = 0;  // numeric parameter of a control word; the byte of a "\'hh" escape
};

class TLecteurRTF {
public:
  // The tokens of the text; line breaks outside control words are dropped, as RTF ignores them.
  static std::vector<TJetonRTF> Decouper(std::string_view Texte);
  // Paragraphs of the visible text (UTF-8); the last paragraph mark ends the last line and adds none.
  static std::vector<std::string> Lignes(std::string_view Texte);
  // True when the text begins (after blanks) with "{\rtf".
  static bool EstRTF(std::string_view Texte);
};

}  // namespace kel
