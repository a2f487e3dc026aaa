/*
 * Writes a list of reports into one PDF and hands it to the chosen outputs. Executer runs the
 * outputs one after another; e-mail, PDF and document store each write their own file through
 * ExportQuickRepFichierPDF, so a choice of several prepares the reports again for each. An
 * exception in one output prevents those after it.
 */
#include "reports/qt/U_SortiesEdition.h"

#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "reports/U_KELMail.h"
#include "reports/U_Signova.h"
#include "reports/qt/TWPPDFPrinterOrientable.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELShell.h"

namespace kel {

namespace {

// The search resumes after the inserted text, so a Par containing De is not replaced again. De
// must not be empty, as an empty text is found at each position.
std::string RemplacerTout(std::string Texte, const std::string& De, const std::string& Par) {
  for (size_t pos = 0; (pos = Texte.find(De, pos)) != std::string::npos; pos += Par.size())
    Texte.replace(pos, De.size(), Par);
  return Texte;
}

bool ChoixGED(const TChoixUtilImpression& Choix) {
  return Choix.Contient(cuiGEDAuto) || Choix.Contient(cuiGEDManuelle) || Choix.Contient(cuiGEDParam);
}

}  // namespace

// With "/out/#TITREETAT.pdf" and the title "Ventes A/B", the result is "/out/Ventes A-B.pdf".
std::string TSortiesEdition::FichierMacroPDF(const std::string& Modele, const std::string& Titre) {
  // Only the title loses its "/": the model's own are the folders of the path.
  return RemplacerTout(Modele, "#TITREETAT", RemplacerTout(Titre, "/", "-"));
}

// A title left blank once its forbidden characters are removed gives "EMail.pdf".
std::string TSortiesEdition::FichierEMail(const std::string& Titre) {
  const std::string nom = KELFichier::SupprimerCaracteresInterdit(Titre);
  return KELChemin::GetCheminTempUtilisateur() + "/" + (Trim(nom).empty() ? std::string("EMail") : nom) + ".pdf";
}

std::string TSortiesEdition::FichierGED() { return KELChemin::GetCheminTempUtilisateur() + "/GED.PDF"; }

bool TSortiesEdition::ExportQuickRepFichierPDF(const std::string& MotDePasse, const std::string& Fichier,
                                               bool Certifier) {
  TWPPDFPrinterOrientable pdf(Fichier);
  pdf.DefinirMotDePasseUtilisateur(MotDePasse);
  EcrireDocumentPDF(pdf, [&] {
    int total = 0;
    int numero = 0;
    for (TQuickRep* rapport : Rapports) {
      if (SurAvantRapport) SurAvantRapport(numero, *rapport);
      ++numero;
      // The recorded pages live for one turn of the loop, so only one report's pages are held at a
      // time.
      TQRPageList pages;
      total += PreparerQuickRep(*rapport, pages);
      pdf.DefinirOrientation(rapport->Page.Orientation == TQROrientation::poLandscape ? poLandscape : poPortrait);
      ImprimerPagesPDF(pdf, pages);
      if (rapport->AfterPrint) rapport->AfterPrint(*rapport);
    }
    // The total covers the whole list: reports of 3 and 0 pages give 3, and the blank page is
    // added only when no report made one.
    return total;
  });
  // Sealing works on the finished file, hence after EcrireDocumentPDF; it is given both the owner
  // password and the typed one.
  if (Certifier) return CertifierDocument(Fichier, ParametresPDF().MotDePasseProprietaire, MotDePasse);
  return true;
}

void TSortiesEdition::SortieEMail(const TChoixSorties& Choix) {
  const std::string fichier = FichierEMail(Titre);
  if (!ExportQuickRepFichierPDF(Choix.MotDePasse, fichier, Choix.Certifier)) return;
  // The handler replaces the desktop mail client; the two are not used together.
  if (SurMailClick) {
    SurMailClick(AdresseEMailDest, fichier);
    return;
  }
  const TDateTime maintenant = Now();
  TKELMail::EnvoyerMAPI(AdresseEMailDest, "Transfert d'une édition par e-mail",
                        Format("Edition générée le %s à %s.", DateToStr(maintenant),
                               FormatDateTime("hh:nn", maintenant)),
                        fichier);
}

void TSortiesEdition::SortiePDF(const TChoixSorties& Choix) {
  std::string modele;
  // Under a running macro with a non-empty "IMPRIMERPDF" value, the path comes from the macro: no
  // question is asked about an existing file and the PDF is not opened afterwards.
  if (KELMacro::MacroEnCours() && LireValeurMacro("IMPRIMERPDF", modele) && !modele.empty()) {
    ExportQuickRepFichierPDF(Choix.MotDePasse, FichierMacroPDF(modele, Titre), Choix.Certifier);
    return;
  }
  const std::string chemin = Trim(Choix.CheminNomDuPDF);
  // Either separator ends the folder part: "docs/etat.pdf" splits at 4 into "docs" and "etat.pdf".
  // Only the file name is stripped of forbidden characters, since the folder needs its separators.
  const size_t pos = chemin.find_last_of("/\\");
  std::string dossier = pos == std::string::npos ? std::string() : chemin.substr(0, pos);
  while (dossier.size() > 1 && (dossier.back() == '/' || dossier.back() == '\\')) dossier.pop_back();
  const std::string nom = KELFichier::SupprimerCaracteresInterdit(pos == std::string::npos ? chemin : chemin.substr(pos + 1));
  const std::string fichier = dossier.empty() ? nom : dossier + "/" + nom;
  // Any answer but yes leaves before anything is written.
  if (KELFichier::Existe(fichier) &&
      KelMessageDlg::Afficher(Format("Le fichier \"%s\" existe déjà !\r\nVoulez-vous le remplacer ?", fichier),
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  ExportQuickRepFichierPDF(Choix.MotDePasse, fichier, Choix.Certifier);
  if (Choix.OuvrirPDF) {
    if (OuvrirFichier) OuvrirFichier(fichier);
    else KELShell::Ouvrir(fichier);
  }
}

void TSortiesEdition::SortieGED(const TChoixSorties& Choix) {
  const std::string fichier = FichierGED();
  const bool certifie = Choix.Certifier;
  if (!ExportQuickRepFichierPDF(Choix.MotDePasse, fichier, certifie)) return;
  // The hook gets the full set of choices, from which it can tell the automatic, manual and
  // parameter filings apart.
  if (SurGEDClick) SurGEDClick(fichier, Choix.Choix, certifie);
}

void TSortiesEdition::Executer(const TChoixSorties& Choix) {
  const TChoixUtilImpression& c = Choix.Choix;
  // cuiAucun stops the run only when it is the sole choice.
  if (c.Vide() || c == TChoixUtilImpression{cuiAucun}) return;
  if (c.Contient(cuiImprimer) && Imprimer) Imprimer();
  if (c.Contient(cuiEMail)) SortieEMail(Choix);
  if (c.Contient(cuiPDF)) SortiePDF(Choix);
  if (ChoixGED(c)) SortieGED(Choix);
}

}  // namespace kel
