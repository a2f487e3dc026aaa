/*
 * Builds a report from a title and a list of lines, laid out in header, detail and footer bands,
 * and hands it to an output hook or to the PDF exporter. The detail band pulls its text through a
 * callback that moves one line at a time from FDonnees into FLigne, where the band's expression
 * reads it. Preparer therefore has to run before the report does. Each print or export builds its
 * form on the stack, so an output hook must be done with the report when it returns.
 */
#include "reports/qt/E_QRTexte.h"

#include <memory>

#include "foundation/Conversions.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/TQRTexteGestion.h"

namespace kel {

namespace {

TPoliceCanevas PoliceQRTexte(int32_t Taille) {
  TPoliceCanevas p;
  p.Taille = Taille;
  return p;
}

TQRShape& TraitQRTexte(TQRCustomBand& Bande, double Top) {
  auto& trait = Bande.Ajouter<TQRShape>();
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.PenColor = CouleurTraitQRTexte;
  trait.Left = 0;
  trait.Top = Top;
  // The full width between the margins of an A4 portrait sheet: 210 less 10 on each side.
  trait.Width = 190;
  trait.Height = 1;
  return trait;
}

}  // namespace

TFormQRTexte::TFormQRTexte() {
  QuickRep.Name = "QuickRep";
  QuickRep.Page = TQRPage{};  // A4 portrait, 10 mm all round
  QuickRep.FirstPageHeader = true;
  QuickRep.LastPageFooter = true;

  auto& entete = QuickRep.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 12;
  QRLabelTitre = &entete.Ajouter<TQRLabel>("QRLabelTitre");
  QRLabelTitre->Caption = "Edition";
  QRLabelTitre->Font = PoliceQRTexte(14);
  QRLabelTitre->Alignment = taCentre;
  QRLabelTitre->WordWrap = true;
  QRLabelTitre->AutoStretch = true;
  QRLabelTitre->Width = 190;
  QRLabelTitre->Height = 7;
  TraitQRTexte(entete, 10);

  auto& lignes = QuickRep.AjouterBande(TQRBandType::rbDetail, "QRStringsBandLignes");
  lignes.Height = 4;
  QRExprLigne = &lignes.Ajouter<TQRExpr>("QRExprLigne");
  QRExprLigne->Font = PoliceQRTexte(8);
  QRExprLigne->WordWrap = true;
  QRExprLigne->AutoStretch = true;
  QRExprLigne->Width = 190;
  QRExprLigne->Height = 4;
  // Reads the line the data callback stored last. Both lambdas hold this, which stays valid
  // because the form cannot be copied.
  QRExprLigne->Expression = [this] { return FLigne; };

  auto& pied = QuickRep.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 8;
  TraitQRTexte(pied, 0);
  QRSysDataPage = &pied.Ajouter<TQRSysData>("QRSysDataPage");
  QRSysDataPage->Data = TQRSysDataType::qrsPageNumber;
  QRSysDataPage->Text = "Page - ";
  QRSysDataPage->Font = PoliceQRTexte(10);
  QRSysDataPage->Top = 2, QRSysDataPage->Width = 40, QRSysDataPage->Height = 5;
  QRSysDataDate = &pied.Ajouter<TQRSysData>("QRSysDataDate");
  QRSysDataDate->Data = TQRSysDataType::qrsDate;
  QRSysDataDate->Font = PoliceQRTexte(8);
  QRSysDataDate->Alignment = taDroite;
  // The right-aligned date ends at 130 + 35 = 165 and the time starts at 167, so the two read as
  // one text ending at 190.
  QRSysDataDate->Left = 130, QRSysDataDate->Top = 2, QRSysDataDate->Width = 35, QRSysDataDate->Height = 5;
  QRSysDataHeure = &pied.Ajouter<TQRSysData>("QRSysDataHeure");
  QRSysDataHeure->Data = TQRSysDataType::qrsTime;
  QRSysDataHeure->Text = "- ";
  QRSysDataHeure->Font = PoliceQRTexte(8);
  QRSysDataHeure->Left = 167, QRSysDataHeure->Top = 2, QRSysDataHeure->Width = 23, QRSysDataHeure->Height = 5;

  QuickRep.OnNeedData = [this](TQuickRep& Rapport, bool& Encore) {
    // Each preparation starts over from the first line.
    if (Rapport.RecordNumber() == 0) FIndex = 0;
    // Stays false when the list is empty or only markers are left, which ends the report.
    Encore = false;
    // With the lines "a", "#SDP", "b", the first call delivers "a"; the second asks for a new page
    // and delivers "b" in the same call, so a marker never becomes a record.
    while (FIndex < FDonnees.size()) {
      const std::string& ligne = FDonnees[FIndex++];
      if (Trim(ligne) == "#SDP") {
        Rapport.NewPage();
        continue;
      }
      // The line keeps its blanks; the trimmed text serves the marker test alone.
      FLigne = ligne;
      Encore = true;
      return;
    }
  };
}

void TFormQRTexte::Preparer(const std::string& Titre, const TStringList& Donnees) {
  QRLabelTitre->Caption = Titre;
  QuickRep.ReportTitle = Titre;
  FDonnees = Donnees;
  FIndex = 0;
}

// Empty until a program assigns it. Imprimer looks it up at each call, so it can be set after the
// edition is installed.
std::function<void(TQuickRep&)>& TEditionQRTexteQt::Previsualiser() {
  static std::function<void(TQuickRep&)> f;
  return f;
}

std::function<void(TQuickRep&)>& TEditionQRTexteQt::ImprimerSurImprimante() {
  static std::function<void(TQuickRep&)> f;
  return f;
}

void TEditionQRTexteQt::Imprimer(const TQRTexte& Texte) {
  const auto& sortie = Texte.Apercu ? Previsualiser() : ImprimerSurImprimante();
  if (!sortie) {
    // The text-list report, for what this library does not show (no preview window, no printer hook).
    Texte.EtatTexte().Imprimer();
    return;
  }
  TFormQRTexte form;
  form.Preparer(Texte.Titre, Texte.Donnees);
  sortie(form.QuickRep);
}

void TEditionQRTexteQt::ExportPDF(const TQRTexte& Texte, const std::string& Fichier) {
  TFormQRTexte form;
  form.Preparer(Texte.Titre, Texte.Donnees);
  ExporterQuickRepPDF(form.QuickRep, Fichier);
}

void InstallerEditionQRTexteQt() { TQRTexte::DefinirEdition(std::make_shared<TEditionQRTexteQt>()); }

}  // namespace kel
