// The control print of the settlements without VAT split (see F_EditionControleEncaissementTVA.h).
#include "vat/qt/F_EditionControleEncaissementTVA.h"

#include <algorithm>
#include <functional>
#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

// Prints a list of settlement lines grouped by account, with a debit and a credit column. The
// constructor builds the whole report once; its expressions hold no data but ask Ligne() for the
// current line at print time, so the same report serves each new selection. Selectionner loads the
// lines and rewinds the index, and AfficherFeuille runs it under the wait window before opening
// the preview. The lines and the index are the state shared between the selection and the report.
TFormEditionControleEncaissementTVA::TFormEditionControleEncaissementTVA(QWidget* Parent)
    : TEditionLignesTVA<TEncaissementSansVentilation>(Parent) {
  setObjectName("FormEditionControleEncaissementTVA");
  setWindowTitle(QString::fromUtf8("Edition du contrôle des encaissements"));
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(QuickRepControleEncaissementTVA);
}

TFormEditionControleEncaissementTVA::~TFormEditionControleEncaissementTVA() = default;

// Lays out the bands and ties them to the current line through closures that capture this. The
// heading labels repeat the offsets and widths of the detail columns further down (debit at 135,
// credit at 163, each 27 wide, ending at 190), so both places must change together.
void TFormEditionControleEncaissementTVA::Construire() {
  TQuickRep& r = QuickRepControleEncaissementTVA;
  r.Name = "QuickRepControleEncaissementTVA";
  r.ReportTitle = "Edition des encaissements sans ventilation TVA";
  r.PrintIfEmpty = false;
  // Runs at the start of every print, so that a preview followed by a print starts again from the
  // first line. FDossier is assigned further down, which is fine because the closure only runs
  // once the report is built.
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    LibellesDossierEditionTVA(*FDossier, *FCabinet);
  };
  ParcourirLignes(r);

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  entete.Height = 30;
  LibelleEditionTVA(entete, "QRLabelTitre", 0, 2, 190, taCentre, true).Caption =
      "Edition des encaissements sans ventilation TVA";
  FDossier = &LibelleEditionTVA(entete, "QRLabelDossier", 0, 10, 190, taGauche, false);
  LibelleEditionTVA(entete, "QRLabelJournal", 0, 24, 15, taGauche, true).Caption = "Journal";
  LibelleEditionTVA(entete, "QRLabelDate", 16, 24, 20, taGauche, true).Caption = "Date";
  LibelleEditionTVA(entete, "QRLabelPiece", 37, 24, 22, taGauche, true).Caption = "Pièce";
  LibelleEditionTVA(entete, "QRLabelLibelle", 60, 24, 74, taGauche, true).Caption = "Libellé de l'écriture";
  LibelleEditionTVA(entete, "QRLabelDebit", 135, 24, 27, taDroite, true).Caption = "Débit";
  LibelleEditionTVA(entete, "QRLabelCredit", 163, 24, 27, taDroite, true).Caption = "Crédit";

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  PiedEditionTVA(pied, FCabinet);

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  groupe.Height = 8;
  // The group breaks when this value changes from one line to the next. It relies on the lines of
  // an account following each other in FLignes, since Selectionner keeps the order it receives.
  groupe.Expression = [this] {
    const TEncaissementSansVentilation* l = Ligne();
    return l == nullptr ? std::string() : l->Compte;
  };
  auto& compte = ExpressionEditionTVA(groupe, "QRExprCompte", 0, 2, 190, taGauche, true);
  // The null test matters because an expression may be evaluated when there is no current line; it
  // then gives an empty text instead of dereferencing a null pointer.
  compte.Expression = [this] {
    const TEncaissementSansVentilation* l = Ligne();
    return l == nullptr ? std::string() : "Compte n° " + l->Compte + " " + l->LibelleCompte;
  };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // Adds one detail column. The helper captures by reference and is used only inside Construire,
  // but the expression it installs lives as long as the report, so that one takes its own copy of
  // Texte.
  const auto colonne = [&](const char* Nom, double Gauche, double Largeur, TAlignementTexte Alignement,
                           std::function<std::string(const TEncaissementSansVentilation&)> Texte) {
    auto& e = ExpressionEditionTVA(detail, Nom, Gauche, 0, Largeur, Alignement, false);
    e.Expression = [this, Texte] {
      const TEncaissementSansVentilation* l = Ligne();
      return l == nullptr ? std::string() : Texte(*l);
    };
  };
  // A zero amount is left blank, so that the side of each settlement reads at a glance.
  const auto montant = [](Currency M) { return M == Currency() ? std::string() : KELFormater::Nombre(M, ktcMonnetaire); };
  colonne("QRDBTextJournal", 0, 15, taGauche, [](const TEncaissementSansVentilation& l) { return l.Journal; });
  colonne("QRDBTextDate", 16, 20, taGauche, [](const TEncaissementSansVentilation& l) {
    // A date of 0 means no date here and is left blank; formatting it would print the calendar's
    // base day.
    return l.Date == 0 ? std::string() : FormatDateTime("dd/mm/yyyy", l.Date);
  });
  colonne("QRDBTextPiece", 37, 22, taGauche, [](const TEncaissementSansVentilation& l) { return l.Piece; });
  colonne("QRDBTextLibelle", 60, 74, taGauche, [](const TEncaissementSansVentilation& l) { return l.Libelle; });
  colonne("QRExprDebit", 135, 27, taDroite, [montant](const TEncaissementSansVentilation& l) { return montant(l.Debit); });
  colonne("QRExprCredit", 163, 27, taDroite, [montant](const TEncaissementSansVentilation& l) { return montant(l.Credit); });
}

// Replaces the previous selection. The index goes back to -1, before the first line, because the
// old position has no meaning in the new list.
bool TFormEditionControleEncaissementTVA::Selectionner() {
  FLignes = LireEncaissementsSansVentilation();
  FIndex = -1;
  return !FLignes.empty();
}

// The result of Selectionner is dropped inside the callback, so the test that follows looks at
// FLignes itself. It relies on Executer returning only once the treatment has run. With no line,
// the user gets the message and no preview opens.
void TFormEditionControleEncaissementTVA::AfficherFeuille() {
  TAttente attente("AttenteEdition");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [this](TAttente*) { Selectionner(); };
  attente.Executer();
  if (FLignes.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
    return;
  }
  PrevisualiserModal();
}

}  // namespace kel
