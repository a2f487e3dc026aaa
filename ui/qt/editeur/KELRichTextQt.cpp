// A rich-edit control loaded from a stored text and read back (see KELRichTextQt.h).
#include "ui/qt/editeur/KELRichTextQt.h"

#include "foundation/KELChaine.h"
#include "ui/qt/editeur/DocumentRTFQt.h"

namespace kel {

void KELRichTextQt::ChargerRichEdit(const std::string& Texte, QTextEdit& ObjetRichEdit) {
  const std::string texte = KELRichText::Formater(Texte);
  if (texte.rfind("{\\rtf", 0) == 0) {
    ChargerTexteRTFQt(*ObjetRichEdit.document(), texte);
    return;
  }
  // The stored text ends with the CR LF the formatting added: it is no line of its own.
  QString lignes = VersQt(texte);
  lignes.replace("\r\n", "\n");
  if (lignes.endsWith('\n')) lignes.chop(1);
  ObjetRichEdit.setPlainText(lignes);
}

std::string KELRichTextQt::DechargerRichEdit(const QTextEdit& ObjetRichEdit) {
  return TexteRTFDeQt(*ObjetRichEdit.document());
}

}  // namespace kel
