// The recap of the VAT to declare (see F_EdRecapDecompteTVADecla.h).
#include "vat/qt/F_EdRecapDecompteTVADecla.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

namespace {

// Prints the VAT to declare month by month, for either the collected or the deductible side.
// GenererRecapDecompte picks the period and the side, reads the lines and gives them to Preparer,
// which stores them and shows or hides the columns that only the collected side has. The report is
// built once in the constructor, and its bands read the current line through Ligne() at print
// time. TotDeclare and TotMtTVA run through each month: the group header clears them, the detail
// lines add to them and the footer prints them.
const char* const TitreRecapDecompte = "Préparation déclaration de TVA : Récapitulatif du décompte de TVA à déclarer";

}  // namespace

TFormEdRecapDecompteTVADecla::TFormEdRecapDecompteTVADecla(QWidget* Parent)
    : TEditionLignesTVA<TLigneDecompteTVA>(Parent) {
  setObjectName("FormEdRecapDecompteTVADecla");
  FctCode = "RTVA";
  GestionMilliard = true;
  Construire();
  DefinirQuickRep(QuickRepRecapDecompteTVADecla);
}

TFormEdRecapDecompteTVADecla::~TFormEdRecapDecompteTVADecla() = default;

void TFormEdRecapDecompteTVADecla::Construire() {
  TQuickRep& r = QuickRepRecapDecompteTVADecla;
  r.Name = "QuickRepRecapDecompteTVADecla";
  r.ReportTitle = TitreRecapDecompte;
  // Only the position is reset here; the totals are cleared by the month's group header.
  r.BeforePrint = [this](TQuickRep&) { FIndex = -1; };
  ParcourirLignes(r);

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  entete.Height = 30;
  LibelleEditionTVA(entete, "QRLabelTitre", 0, 2, 190, taCentre, true).Caption = "Préparation déclaration de TVA";
  LibelleEditionTVA(entete, "QRLabelSousTitre", 0, 8, 190, taCentre, true).Caption =
      "Récapitulation décompte TVA à déclarer";
  auto& mois = ExpressionEditionTVA(entete, "QRLabelMois", 0, 14, 95, taGauche, true);
  mois.Expression = [this] {
    const TLigneDecompteTVA* l = Ligne();
    return l == nullptr ? std::string() : NomMoisEditionTVA(l->Mois) + " " + std::to_string(l->Annee);
  };
  auto& cote = ExpressionEditionTVA(entete, "QRLabelType", 95, 14, 95, taDroite, true);
  cote.Expression = [this] { return std::string(FCollectee ? "Collectée" : "Déductible"); };
  FDossier = &LibelleEditionTVA(entete, "QRLabelDossier", 0, 20, 190, taGauche, false);

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  PiedEditionTVA(pied, FCabinet);

  // One group a month, each on its own pages, the column titles on each of them.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupMois");
  groupe.Height = 12;
  groupe.ForceNewPage = true;
  groupe.ReprintOnNewPage = true;
  // The year comes first in the key, so a period longer than twelve months keeps the same month of
  // two years apart: March gives 202303 and then 202403.
  groupe.Expression = [this] {
    const TLigneDecompteTVA* l = Ligne();
    return l == nullptr ? std::string() : Format("%.4d%.2d", l->Annee, l->Mois);
  };
  // ReprintOnNewPage brings this header back on the following pages of a long month. Only its
  // first printing may clear the totals, otherwise the footer would count just the lines of the
  // last page.
  groupe.BeforePrint = [this](TQRCustomBand& Sender, bool&) {
    if (!static_cast<TQRGroup&>(Sender).Reimpression()) TotDeclare = TotMtTVA = Currency();
  };
  LibelleEditionTVA(groupe, "QRLabelNature", 0, 6, 70, taGauche, true).Caption = "Nature de l'opération";
  LibelleEditionTVA(groupe, "QRLabelCode", 71, 6, 16, taGauche, true).Caption = "Code TVA";
  LibelleEditionTVA(groupe, "QRLabelMontants", 88, 1, 56, taCentre, true).Caption = "Montants";
  LibelleEditionTVA(groupe, "QRLabelCompta", 88, 6, 20, taDroite, true).Caption = "Compta";
  LibelleEditionTVA(groupe, "QRLabelAnterieur", 109, 6, 17, taDroite, true).Caption = "Antérieur";
  LibelleEditionTVA(groupe, "QRLabelCorrection", 127, 6, 17, taDroite, true).Caption = "Correction";
  // The title depends on the side and is worked out at print time, because the report is built
  // before Preparer knows which side is wanted.
  auto& declare = ExpressionEditionTVA(groupe, "QRLabelDeclare", 145, 6, 20, taDroite, true);
  declare.Expression = [this] { return std::string(FCollectee ? "HT déclaré" : "TVA déclarée"); };
  auto& taux = LibelleEditionTVA(groupe, "QRLabelTaux", 166, 6, 10, taDroite, true);
  taux.Caption = "Taux";
  auto& mtTVA = LibelleEditionTVA(groupe, "QRLabelMtTVA", 177, 6, 13, taDroite, true);
  mtTVA.Caption = "Mt T.V.A.";
  // Starts the list of controls that exist only for the collected side; the line values and the
  // VAT total join it below, so that Preparer switches titles, values and total together.
  FColonnesCollectee = {&taux, &mtTVA};

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // Lines flagged Regul are printed but left out of both totals: with 1000 on an ordinary line and
  // 200 on a Regul line, the declared total is 1000. The VAT amount is summed only for the
  // collected side, the one that shows it.
  detail.BeforePrint = [this](TQRCustomBand&, bool&) {
    const TLigneDecompteTVA* l = Ligne();
    if (l == nullptr || l->Regul) return;
    TotDeclare += l->Declare();
    if (FCollectee) TotMtTVA += TVADecompteTVA(*l);
  };
  // Wraps each column's text function with the test for a missing line. Texte is copied into the
  // expression, which outlives this call.
  const auto colonne = [&](const char* Nom, double Gauche, double Largeur, TAlignementTexte Alignement,
                           std::function<std::string(const TLigneDecompteTVA&)> Texte) -> TQRExpr& {
    auto& e = ExpressionEditionTVA(detail, Nom, Gauche, 0, Largeur, Alignement, false);
    e.Expression = [this, Texte] {
      const TLigneDecompteTVA* l = Ligne();
      return l == nullptr ? std::string() : Texte(*l);
    };
    return e;
  };
  // The stars mark the Regul lines, so the reader can see which amounts the totals leave out.
  colonne("QRDBTextNature", 0, 70, taGauche,
          [](const TLigneDecompteTVA& l) { return (l.Regul ? "*** " : "") + l.Nature; });
  colonne("QRDBTextCode", 71, 16, taGauche, [](const TLigneDecompteTVA& l) { return l.Code; });
  colonne("QRDBTextCompta", 88, 20, taDroite,
          [](const TLigneDecompteTVA& l) { return KELFormater::Nombre(l.Compta, ktcMonnetaire); });
  colonne("QRDBTextAnterieur", 109, 17, taDroite,
          [](const TLigneDecompteTVA& l) { return KELFormater::Nombre(l.Anterieur, ktcMonnetaireSansCts); });
  colonne("QRDBTextCorrection", 127, 17, taDroite,
          [](const TLigneDecompteTVA& l) { return KELFormater::Nombre(l.Correction, ktcMonnetaireSansCts); });
  auto& montant = colonne("QRDBTextDeclare", 145, 20, taDroite,
                          [](const TLigneDecompteTVA& l) { return KELFormater::Nombre(l.Declare(), ktcMonnetaireSansCts); });
  // A typed amount shows in bold, whatever its value.
  montant.OnPrint = [this](TQRCustomLabel& Sender, std::string& Valeur) {
    const TLigneDecompteTVA* l = Ligne();
    // One control prints every line, so the style is set in both cases; otherwise the bold of one
    // line would stay on the next.
    Sender.Font.Style = l != nullptr && l->Saisi ? fsGras : 0;
    // An amount whose formatted text is empty prints as 0, and this is settled before
    // AjusterMontantMilliard gets the text.
    if (Valeur.empty()) Valeur = "0";
    AjusterMontantMilliard(Sender, Valeur);
  };
  auto& tauxLigne = colonne("QRExprTaux", 166, 10, taDroite,
                            [](const TLigneDecompteTVA& l) { return KELFormater::Nombre(l.Taux, ktcMonnetaire); });
  auto& tva = colonne("QRExprMtTVA", 177, 13, taDroite,
                      [](const TLigneDecompteTVA& l) { return KELFormater::Nombre(TVADecompteTVA(l), ktcMonnetaireSansCts); });
  FColonnesCollectee.push_back(&tauxLigne);
  FColonnesCollectee.push_back(&tva);

  TQRCustomBand& total = PiedTotalEditionTVA(r, groupe, "QRBandtotaux", 70);
  auto& totDeclare = ExpressionEditionTVA(total, "QRExprTotDeclare", 145, 1, 20, taDroite, true);
  totDeclare.Expression = [this] { return KELFormater::Nombre(TotDeclare, ktcMonnetaireSansCts); };
  auto& totTVA = ExpressionEditionTVA(total, "QRExprTotMtTVA", 177, 1, 13, taDroite, true);
  // The VAT total is the sum of the amounts worked out line by line, not a rate applied to
  // TotDeclare, since the lines of a month can have different rates.
  totTVA.Expression = [this] { return KELFormater::Nombre(TotMtTVA, ktcMonnetaireSansCts); };
  FColonnesCollectee.push_back(&totTVA);
}

// Must run before each preview or print. The columns are switched on as well as off, because the
// same report is used again when the user changes side.
void TFormEdRecapDecompteTVADecla::Preparer(std::vector<TLigneDecompteTVA> Lignes, bool Collectee) {
  FLignes = std::move(Lignes);
  FCollectee = Collectee;
  FIndex = -1;
  // The deductible layout has no rate columns.
  for (TQRPrintable* p : FColonnesCollectee) p->Enabled = Collectee;
  LibellesDossierEditionTVA(*FDossier, *FCabinet);
}

// ---- Selection window ---------------------------------------------------------------------------------------------

TFormSelectEdRecapDecompteTVADecla::TFormSelectEdRecapDecompteTVADecla(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSelectEdRecapDecompteTVADecla");
  setWindowTitle(QString::fromUtf8("Récap. décompte de TVA à déclarer"));
  auto* type = new QGroupBox(QString::fromUtf8("Type de TVA"), this);
  type->setObjectName("RadioGroupTypeTVA");
  RadioCollectee = new QRadioButton(QString::fromUtf8("Collectée"), type);
  RadioDeductible = new QRadioButton(QString::fromUtf8("Déductible"), type);
  RadioCollectee->setChecked(true);
  auto* types = new QVBoxLayout(type);
  types->addWidget(RadioCollectee);
  types->addWidget(RadioDeductible);
  const TSelectionEditionTVA c = DisposerSelectionEditionTVA(*this, type);
  MaskEditDebut = c.Debut, MaskEditFin = c.Fin, BitBtnApercu = c.Apercu, BoutonImprimer = c.Imprimer, BitBtnFermer = c.Fermer;
  // The preview button asks for mode 4 and the print button for mode 1; in the second case the
  // returned value tells the button whether there are lines.
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { GenererRecapDecompte(4); });
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { Imprimer = GenererRecapDecompte(1); };
  ApresCreation();
}

TFormSelectEdRecapDecompteTVADecla::~TFormSelectEdRecapDecompteTVADecla() = default;

void TFormSelectEdRecapDecompteTVADecla::ProposerPeriode(int32_t Annee, int32_t Mois) {
  ProposerPeriodeEditionTVA(*MaskEditDebut, *MaskEditFin, Annee, Mois);
}

void TFormSelectEdRecapDecompteTVADecla::AfficherFeuille(int32_t Annee, int32_t Mois) {
  ProposerPeriode(Annee, Mois);
  ExecuterModal(*this);
}

// Mode 0 takes the whole financial year, ignores the two month fields and stays silent when there
// is nothing. The other modes use the fields and warn when no line is found. Mode 1 then attaches
// the report to the print button and mode 4 previews it; mode 0 only leaves FEdition prepared. The
// result is true when there are lines.
bool TFormSelectEdRecapDecompteTVADecla::GenererRecapDecompte(int32_t Mode) {
  int32_t anneeDebut = 0, moisDebut = 0, anneeFin = 0, moisFin = 0;
  if (Mode == 0) {
    int j = 0;
    // The day goes into j and is dropped, as the reading works by whole months: a year from
    // 01/07/2023 to 30/06/2024 gives 2023/7 to 2024/6.
    DecodeDate(DebutExercice(), anneeDebut, moisDebut, j);
    DecodeDate(FinExercice(), anneeFin, moisFin, j);
  } else {
    LireZoneMoisAnneeEditionTVA(*MaskEditDebut, anneeDebut, moisDebut);
    LireZoneMoisAnneeEditionTVA(*MaskEditFin, anneeFin, moisFin);
  }
  const bool collectee = RadioCollectee->isChecked();
  std::vector<TLigneDecompteTVA> lignes = LireDecompteTVA(collectee, anneeDebut, moisDebut, anneeFin, moisFin);
  // Noted before the lines are moved into Preparer, because the vector's content can no longer be
  // relied on afterwards.
  const bool trouve = !lignes.empty();
  // Done even without lines, so FEdition does not keep those of an earlier selection.
  FEdition.Preparer(std::move(lignes), collectee);
  if (!trouve) {
    if (Mode != 0) KelMessageDlg::Afficher("Aucun enregistrement pour ces critères !", mtWarning, mbOKSeul);
    return false;
  }
  // The button receives a pointer to the report held inside FEdition, not a copy, so a later call
  // to Preparer changes what it prints.
  if (Mode == 1) BoutonImprimer->QuickReport = &FEdition.Rapport();
  else if (Mode == 4) FEdition.PrevisualiserModal();
  return true;
}

}  // namespace kel
