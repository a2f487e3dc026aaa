// A rich-edit control (QTextEdit) loaded from a stored text and read back, as the windows that show a
// memo field of rich text do. Main thread only.
#pragma once

#include <QTextEdit>

#include <string>

namespace kel {

class KELRichTextQt {
public:
  KELRichTextQt() = delete;
  // The control's content from KELRichText::Formater of Texte: an RTF text ("{\rtf" first) is read with its
  // formatting, any other text goes in as plain lines. An RTF text that does not read raises, the control
  // unchanged.
  static void ChargerRichEdit(const std::string& Texte, QTextEdit& ObjetRichEdit);
  // The control's content as an RTF text.
  static std::string DechargerRichEdit(const QTextEdit& ObjetRichEdit);
};

}  // namespace kel
