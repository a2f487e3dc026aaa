// The text-list report's form on the report-edition base (see U_FormQRTexteGestion.h).
#include "reports/ui/U_FormQRTexteGestion.h"

#include "foundation/Conversions.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FormChoixImpression.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

TPoliceCanevas PoliceEtatTexte(int32_t Taille, bool Gras = false) {
  TPoliceCanevas p;
  p.Taille = Taille;
  if (Gras) p.Style = fsGras;
  return p;
}

// Preparer and the OnNeedData handler share this test, so the line that gets the bottom edge is
// one that is really printed.
bool EstSautDePage(const std::string& Ligne) { return Trim(Ligne) == "#SDP"; }

}  // namespace

// Lays out the bands once, with no data. Preparer then fills the captions and lines, and
// OnNeedData feeds them to the engine. The lambdas capture this, so the report can run only while
// the form exists.
TFormQRTexteGestion::TFormQRTexteGestion(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormQRTexteGestion");
  // The header's texts are the firm's company name and the dossier's identifier and title, set below.
  EnteteAuto = false;
  QuickRep.Name = "QuickRep";
  QuickRep.ReportTitle = "Edition";
  QuickRep.Page = TQRPage{};

  auto& entete = QuickRep.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 20;
  QRLabelTitre = &entete.Ajouter<TQRLabel>("QRLabelTitre");
  QRLabelTitre->Caption = "Edition";
  QRLabelTitre->Font = PoliceEtatTexte(14, true);
  QRLabelTitre->Alignment = taCentre;
  QRLabelTitre->Width = 190, QRLabelTitre->Height = 7;
  QRLabelCabinet = &entete.Ajouter<TQRLabel>("QRLabelCabinet");
  QRLabelCabinet->Font = PoliceEtatTexte(9);
  QRLabelCabinet->Top = 9, QRLabelCabinet->Width = 190, QRLabelCabinet->Height = 4;
  QRLabelDossier = &entete.Ajouter<TQRLabel>("QRLabelDossier");
  QRLabelDossier->Font = PoliceEtatTexte(9);
  QRLabelDossier->Top = 13.5, QRLabelDossier->Width = 190, QRLabelDossier->Height = 4;

  QRStringsBand = &QuickRep.AjouterBande<TQRStringsBand>(TQRBandType::rbDetail, "QRStringsBand");
  QRStringsBand->Height = 4.5;
  QRExprLigne = &QRStringsBand->Ajouter<TQRExpr>("QRExprLigne");
  QRExprLigne->Font = PoliceEtatTexte(9);
  QRExprLigne->Width = 190, QRExprLigne->Height = 4;
  // Read when the band prints, so it returns the line that OnNeedData has just put in place with
  // DefinirItem.
  QRExprLigne->Expression = [this] { return QRStringsBand->Item(); };
  QRShapeBas = &QRStringsBand->Ajouter<TQRShape>("QRShapeBas");
  QRShapeBas->Shape = TQRShapeType::qrsHorLine;
  QRShapeBas->Top = 4.2, QRShapeBas->Width = 190, QRShapeBas->Height = 0.2;
  QRShapeBas->Enabled = false;

  // Supplies one detail line per call and leaves Encore false once the list is used up. Page
  // breaks are consumed inside the loop and take no detail line. With the lines A, #SDP, B, the
  // first call gives A, the second starts a page and gives B, and the third ends the report.
  QuickRep.OnNeedData = [this](TQuickRep& Rapport, bool& Encore) {
    // Each preparation starts over from the first line.
    if (Rapport.RecordNumber() == 0) FIndex = 0;
    Encore = false;
    const TStringList& lignes = QRStringsBand->Items;
    while (FIndex < lignes.size()) {
      // Advances before the test, so a page break is not met again on the next turn.
      const size_t i = FIndex++;
      if (EstSautDePage(lignes[i])) {
        Rapport.NewPage();
        continue;
      }
      QRStringsBand->DefinirItem(lignes[i]);
      // Set again for each line, because the same shape serves every printing of the band.
      QRShapeBas->Enabled = i == FDerniere;
      Encore = true;
      return;
    }
  };
  DefinirQuickRep(QuickRep);
}

// Must run before the report is previewed, printed or exported, since it sets both the lines and
// the index of the last one.
void TFormQRTexteGestion::Preparer(const TDocumentEtatTexte& Document) {
  FctCode = Document.FctCode;
  QRLabelTitre->Caption = Document.Titre;
  QuickRep.ReportTitle = Document.Titre;
  QRLabelCabinet->Caption = Document.Cabinet;
  QRLabelDossier->Caption = Document.Dossier;
  QRStringsBand->Items = Document.Donnees;
  // Starts past the end, an index no line has, so a list that is empty or holds only page breaks
  // never shows the bottom edge.
  FDerniere = Document.Donnees.size();
  // Walks back over trailing page breaks. The decrement sits in the test because the index is
  // unsigned. With A, B, #SDP, it skips index 2 and stops at 1, so B gets the edge.
  for (size_t i = Document.Donnees.size(); i-- > 0;)
    if (!EstSautDePage(Document.Donnees[i])) {
      FDerniere = i;
      break;
    }
  FIndex = 0;
}

void TMoteurEtatTexteEdition::Apercu(const TDocumentEtatTexte& Document) {
  // Declared before the preview so that it is destroyed after it: the preview only points to this
  // form's report.
  TFormQRTexteGestion form;
  form.Preparer(Document);
  TFormPrevisuGen previsu;
  previsu.SetQuickRepActif(&form.QuickRep);
  if (form.SurGEDClick) previsu.SetSurGEDClick(form.SurGEDClick);
  previsu.SurMailClick = form.SurMailClick;
  // The output buttons by the collaborator's rights for the function code, the dossier's address.
  if (form.SurPrevisualiser) form.SurPrevisualiser(previsu);
  ExecuterModal(previsu);
}

void TMoteurEtatTexteEdition::Imprimer(const TDocumentEtatTexte& Document) {
  TFormQRTexteGestion form;
  form.Preparer(Document);
  ImprimerQuickRep(form.QuickRep, ImprimanteGlobale().Printer());
}

void TMoteurEtatTexteEdition::ExporterPDF(const TDocumentEtatTexte& Document, const std::string& Fichier) {
  TFormQRTexteGestion form;
  form.Preparer(Document);
  TFormPrevisuGen previsu;
  previsu.SetQuickRepActif(&form.QuickRep);
  previsu.ExportQuickRepFichierPDF(previsu.FormChoixImpression().MotDePasse(), Fichier, false);
}

// One engine serves every call, as it holds no state and each method builds its own form.
void InstallerEtatTexteEdition() { TQRTexteGestion::DefinirMoteur(std::make_shared<TMoteurEtatTexteEdition>()); }

}  // namespace kel
