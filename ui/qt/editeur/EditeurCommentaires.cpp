// The rich-text editor behind the preview's comments (see EditeurCommentaires.h).
#include "ui/qt/editeur/EditeurCommentaires.h"

#include <QTextCursor>

#include <filesystem>

#include "reports/ICanevas.h"
#include "reports/qt/CanevasQPainter.h"
#include "reports/ui/U_FormPrev.h"
#include "ui/KelMessageDlg.h"
#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"

namespace kel {

bool EditerCommentaireRTF(const std::string& Fichier, const TPoliceCanevas* Police) {
  TFormEditeurRTFEtendu editeur;
  editeur.ModeUtilisation = TModeUtilisation::tmuUnFichier;
  std::error_code ec;
  if (std::filesystem::exists(Fichier, ec)) editeur.OuvrirFichier(Fichier);
  else editeur.NommerDocument(Fichier);
  if (Police) {
    QTextCursor tout(editeur.WPRichText->document());
    tout.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontFamilies({VersQt(Police->Nom)});
    f.setFontPointSize(Police->Taille);
    f.setForeground(CouleurCanevasQt(Police->Couleur));
    tout.mergeCharFormat(f);
    editeur.WPRichText->setCurrentCharFormat(f);
  }
  return editeur.exec() == mrOk;
}

void InstallerEditeurCommentaires() { TFormPrev::EditerCommentaire = EditerCommentaireRTF; }

}  // namespace kel
