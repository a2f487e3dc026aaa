// The rich-text editor behind the preview's comments (see EditeurCommentaires.h).
#include "ui/qt/editeur/EditeurCommentaires.h"

#include <QTextCursor>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/KelMessageDlg.h"
#include "reports/ICanevas.h"
#include "reports/qt/CanevasQPainter.h"
#include "dossier/KELDossier.h"
#include "reports/ui/U_FormPrev.h"
#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "ui/qt/editeur/SelectionChampDyna.h"

namespace kel {

namespace {

// Payroll comments take no dynamic field of the accounting dossier; a program that runs no application yet
// is not payroll.
bool AppliPaieEnCours() {
  try {
    return KELDossier::ObtenirAppliEnCours() == aPaie;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool EditerCommentaireRTF(const std::string& Fichier, const TPoliceCanevas* Police) {
  TFormEditeurRTFEtendu editeur;
  editeur.ModeUtilisation = TModeUtilisation::tmuUnFichier;
  if (!AppliPaieEnCours()) editeur.AjouterOutil(new TOutilSelectionChampDyna);  // the tools menu owns it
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
  // Changed: saved on closing, or saved from the editor's own menu before (the file's bytes differ then).
  const auto contenu = [&Fichier] {
    std::ifstream f(Fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  const std::string avant = contenu();
  const bool enregistre = editeur.exec() == mrOk;
  return enregistre || contenu() != avant;
}

void InstallerEditeurCommentaires() { TFormPrev::EditerCommentaire = EditerCommentaireRTF; }

}  // namespace kel
