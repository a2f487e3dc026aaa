// The preparation print of the intra-community acquisitions (see F_EdPrepDeclaTVA.h).
#include "vat/qt/F_EdPrepDeclaTVA.h"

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

// Builds a report of acquisition lines once, in the constructor, then runs it on whatever lines
// the selection window loads. The bands hold no data: their lambdas ask Ligne() for the current
// line at print time, so Preparer only has to swap the lines and the layout flag. The selection
// window reads its two month fields and check box, fetches the lines, passes them to Preparer,
// then previews the report or hands it to the print button. MtTotal is shared by the bands: the
// detail adds to it, the month footer prints it and then clears it.
TFormEdPrepDeclaTVA::TFormEdPrepDeclaTVA(QWidget* Parent)
    : TEditionLignesTVA<TLigneAcquisitionIC>(Parent) {
  setObjectName("FormEdPrepDeclaTVA");
  setWindowTitle(QString::fromUtf8("Edition de préparation TVA Intra-communautaire"));
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(QuickRepEdPrepTVA);
}

TFormEdPrepDeclaTVA::~TFormEdPrepDeclaTVA() = default;

void TFormEdPrepDeclaTVA::Construire() {
  TQuickRep& r = QuickRepEdPrepTVA;
  r.Name = "QuickRepEdPrepTVA";
  r.ReportTitle = "Préparation déclaration de TVA : Acquisitions Intracommunautaires";
  r.PrintIfEmpty = false;
  // Puts the run state back to its start, so the same report can be previewed and then printed
  // without adding one run's amounts to the next. The empty test comes first because front() on an
  // empty vector is undefined.
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    MtTotal = Currency();
    MoisReference = FLignes.empty() ? 0 : FLignes.front().Mois;
  };
  ParcourirLignes(r);

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  entete.Height = 36;
  LibelleEditionTVA(entete, "QRLabelTitre", 0, 2, 190, taCentre, true).Caption = "Préparation déclaration de TVA";
  LibelleEditionTVA(entete, "QRLabelSousTitre", 0, 8, 190, taCentre, true).Caption = "Acquisitions Intracommunautaires";
  auto& mois = ExpressionEditionTVA(entete, "QRLabelMois", 0, 14, 95, taGauche, true);
  // The month is taken from the current line, which suits a whole page because the month group
  // starts a new page. With no current line the text is empty.
  mois.Expression = [this] {
    const TLigneAcquisitionIC* l = Ligne();
    return l == nullptr ? std::string() : NomMoisEditionTVA(l->Mois) + " " + std::to_string(l->Annee);
  };
  auto& mode = ExpressionEditionTVA(entete, "QRLabelCentralisee", 95, 14, 95, taDroite, true);
  mode.Expression = [this] { return std::string(FCentralisation ? "Centralisée" : "Détaillée"); };
  FDossier = &LibelleEditionTVA(entete, "QRLabelDossier", 0, 20, 190, taGauche, false);
  LibelleEditionTVA(entete, "QRLabelCompte", 0, 30, 25, taGauche, true).Caption = "Compte";
  LibelleEditionTVA(entete, "QRLabelIntitule", 26, 30, 80, taGauche, true).Caption = "Intitulé";
  LibelleEditionTVA(entete, "QRLabelJournal", 107, 30, 18, taGauche, true).Caption = "Journal";
  auto& date = LibelleEditionTVA(entete, "QRLabelDate", 126, 30, 22, taGauche, true);
  date.Caption = "Date";
  // The title and, further down, the value of the date column are both kept in FColonnesDate, so
  // that Preparer switches them together.
  FColonnesDate.push_back(&date);
  LibelleEditionTVA(entete, "QRLabelMontant", 150, 30, 40, taDroite, true).Caption = "Montant HT";

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  PiedEditionTVA(pied, FCabinet);

  // Grouped on the month; a month that differs from the one printed starts a new page.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupMois");
  // No label is placed on this band here; its near-zero height leaves it to serve only for the
  // break between months.
  groupe.Height = 0.1;
  groupe.ForceNewPage = true;
  groupe.Expression = [this] {
    const TLigneAcquisitionIC* l = Ligne();
    return l == nullptr ? std::string() : Format("%.2d", l->Mois);
  };
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // Adds the amount as each line is about to print, so the footer finds the sum of the lines above
  // it: 100.00 then 50.00 leave 150.00 in MtTotal. Without a current line nothing is added.
  detail.BeforePrint = [this](TQRCustomBand&, bool&) {
    const TLigneAcquisitionIC* l = Ligne();
    if (l == nullptr) return;
    MoisReference = l->Mois;
    MtTotal += l->Solde;
  };
  // Adds a text column to the detail band and deals with the missing line in one place, so the
  // Texte functions can take a reference. Texte is captured by copy because the expression runs
  // long after this helper has returned.
  const auto colonne = [&](const char* Nom, double Gauche, double Largeur, TAlignementTexte Alignement,
                           std::function<std::string(const TLigneAcquisitionIC&)> Texte) -> TQRExpr& {
    auto& e = ExpressionEditionTVA(detail, Nom, Gauche, 0, Largeur, Alignement, false);
    e.Expression = [this, Texte] {
      const TLigneAcquisitionIC* l = Ligne();
      return l == nullptr ? std::string() : Texte(*l);
    };
    return e;
  };
  colonne("QRDBTextCompte", 0, 25, taGauche, [](const TLigneAcquisitionIC& l) { return l.Compte; });
  colonne("QRDBTextLibelle", 26, 80, taGauche, [](const TLigneAcquisitionIC& l) { return l.Libelle; });
  colonne("QRDBTextJournal", 107, 18, taGauche, [](const TLigneAcquisitionIC& l) { return l.Journal; });
  // Day and month are padded to two digits and the year to four: day 5, month 3, year 2024 gives
  // 05/03/2024.
  FColonnesDate.push_back(&colonne("QRDBTextDate", 126, 22, taGauche, [](const TLigneAcquisitionIC& l) {
    return Format("%.2d/%.2d/%.4d", l.Jour, l.Mois, l.Annee);
  }));
  colonne("QRDBTextMontant", 150, 40, taDroite,
          [](const TLigneAcquisitionIC& l) { return KELFormater::Nombre(l.Solde, ktcMonnetaire); });

  TQRCustomBand& total = PiedTotalEditionTVA(r, groupe, "QRBandPiedMois", 60);
  auto& montant = ExpressionEditionTVA(total, "QRExprTotal", 150, 1, 40, taDroite, true);
  montant.Expression = [this] { return KELFormater::Nombre(MtTotal, ktcMonnetaire); };
  // Cleared only after the footer has printed; clearing earlier would print zero, and not clearing
  // would carry this month's sum into the next.
  total.AfterPrint = [this](TQRCustomBand&, bool) { MtTotal = Currency(); };
}

// Must run before each preview or print, as it replaces the lines of the former selection.
// Centralised lines are grouped by account and journal and so have no single date, which is why
// the date columns go off. The flag is written both ways because the same report serves both
// layouts in turn.
void TFormEdPrepDeclaTVA::Preparer(std::vector<TLigneAcquisitionIC> Lignes, bool Centralisation) {
  FLignes = std::move(Lignes);
  FCentralisation = Centralisation;
  FIndex = -1;
  MtTotal = Currency();
  for (TQRPrintable* p : FColonnesDate) p->Enabled = !Centralisation;
  LibellesDossierEditionTVA(*FDossier, *FCabinet);
}

// ---- Selection window ---------------------------------------------------------------------------------------------

TFormSelectEdPrepDeclaTVA::TFormSelectEdPrepDeclaTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSelectEdPrepDeclaTVA");
  setWindowTitle(QString::fromUtf8("Ecritures TVA intra-communautaire"));
  CheckBoxCentralisation = new QCheckBox(QString::fromUtf8("Centralisées par compte et journal"), this);
  CheckBoxCentralisation->setObjectName("CheckBoxCentralisation");
  CheckBoxCentralisation->setChecked(true);
  const TSelectionEditionTVA c = DisposerSelectionEditionTVA(*this, CheckBoxCentralisation);
  MaskEditDebut = c.Debut, MaskEditFin = c.Fin, BitBtnApercu = c.Apercu, BoutonImprimer = c.Imprimer, BitBtnFermer = c.Fermer;
  for (QLineEdit* z : {MaskEditDebut, MaskEditFin})
    connect(z, &QLineEdit::textChanged, this, [this] { MaskEditDebutChange(); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  // Reloads the lines at each print, so the fields and the check box count as they stand at that
  // moment. LancerEdition with diNeant shows nothing and only tells whether there are lines, so
  // the message is given here; the report is attached only when there is something to print.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    Generer();
    Imprimer = LancerEdition(TDestinationImpressionTVA::diNeant);
    if (!Imprimer) KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection !", mtInformation, mbOKSeul);
    else BoutonImprimer->QuickReport = &FEdition.Rapport();
  };
  ApresCreation();
  // Called once by hand, so the buttons start in the state that matches the fields without waiting
  // for a first edit.
  MaskEditDebutChange();
}

TFormSelectEdPrepDeclaTVA::~TFormSelectEdPrepDeclaTVA() = default;

// Both fields must hold something other than "000000": a filled start with an end still at
// "000000" keeps both buttons off.
void TFormSelectEdPrepDeclaTVA::MaskEditDebutChange() {
  const bool dates = TexteZoneMoisAnneeEditionTVA(*MaskEditDebut) != "000000" &&
                     TexteZoneMoisAnneeEditionTVA(*MaskEditFin) != "000000";
  BitBtnApercu->setEnabled(dates);
  BoutonImprimer->setEnabled(dates);
}

void TFormSelectEdPrepDeclaTVA::ProposerPeriode(int32_t Annee, int32_t Mois) {
  ProposerPeriodeEditionTVA(*MaskEditDebut, *MaskEditFin, Annee, Mois);
}

void TFormSelectEdPrepDeclaTVA::AfficherFeuille(int32_t Annee, int32_t Mois) {
  ProposerPeriode(Annee, Mois);
  ExecuterModal(*this);
}

// Centralisation goes both to the reading, which shapes the lines, and to Preparer, which shapes
// the columns; the two must agree or the date column would not match the lines.
void TFormSelectEdPrepDeclaTVA::GenerationEdIntraCom(int32_t AnneeDeb, int32_t MoisDeb, int32_t AnneeFin, int32_t MoisFin,
                                                     bool Centralisation) {
  FEdition.Preparer(LireAcquisitionsIntraComTVA(AnneeDeb, MoisDeb, AnneeFin, MoisFin, Centralisation), Centralisation);
}

// Loads FEdition from the window's current fields and shows nothing itself, so preview and print
// share the same reading.
void TFormSelectEdPrepDeclaTVA::Generer() {
  int32_t anneeDebut = 0, moisDebut = 0, anneeFin = 0, moisFin = 0;
  LireZoneMoisAnneeEditionTVA(*MaskEditDebut, anneeDebut, moisDebut);
  LireZoneMoisAnneeEditionTVA(*MaskEditFin, anneeFin, moisFin);
  GenerationEdIntraCom(anneeDebut, moisDebut, anneeFin, moisFin, CheckBoxCentralisation->isChecked());
}

// Works on the lines already loaded and does not read the fields. The result says whether there
// are lines, in both modes, but only diPrevu opens a window or gives the message.
bool TFormSelectEdPrepDeclaTVA::LancerEdition(TDestinationImpressionTVA TypeLancement) {
  const bool lignes = !FEdition.Vide();
  if (TypeLancement == TDestinationImpressionTVA::diPrevu) {
    if (lignes) FEdition.PrevisualiserModal();
    else KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection !", mtInformation, mbOKSeul);
  }
  return lignes;
}

// Generer must come first, otherwise the preview would show the lines of the previous selection.
void TFormSelectEdPrepDeclaTVA::BitBtnApercuClick() {
  Generer();
  LancerEdition(TDestinationImpressionTVA::diPrevu);
}

}  // namespace kel
