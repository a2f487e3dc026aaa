// The print of the recap of the VAT returns (see F_RecapCerfaTVA.h).
#include "vat/qt/F_RecapCerfaTVA.h"

#include <algorithm>
#include <set>
#include <utility>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/PiedDateHeurePage.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/returns/AttentesTVA.h"

namespace kel {

namespace {

// Prints the recap of VAT returns from a flat list of prepared lines, which the report walks one
// line per record. Construire wires the report's callbacks once, in the constructor; Preparer then
// loads the figures into FRecap and fills FLignes through AjouterTable, the bases first and the
// deductible VAT second. The callbacks share FIndex, the current line, which the request for data
// advances and the start of a print resets. Preparer has to run before the report is shown, since
// the callbacks just read what it stored; Imprimer keeps that order.
const char* const TitreRecap = "Récapitulation déclarations TVA";
constexpr double LargeurMois = 17, LargeurPosition = 17;

std::string MontantRecap(Currency Montant) { return KELFormater::Nombre(Montant, ktcMonnetaireSansZeroEtCts); }

std::string TauxRecap(Currency Taux) {
  const std::string t = KELFormater::Nombre(Taux, ktcPourcentage);
  // When the formatter gives no text, the cell shows "0%" rather than a lone percent sign.
  return t.empty() ? std::string("0%") : t + "%";
}

// The cell of a position (0 to 14) in a line: the first cell holds the month.
constexpr size_t Cellule(int Position) { return static_cast<size_t>(Position) + 1; }

// Returns the label the band holds, so that the caller can override the defaults, as the title
// does with its height of 7, or keep its address for Preparer.
TQRLabel& LibelleRecap(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                       TAlignementTexte Alignement, bool Gras) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 5;
  l.Alignment = Alignement;
  if (Gras) l.Font.Style = fsGras;
  return l;
}

}  // namespace

TFormRecapCerfaTVA::TFormRecapCerfaTVA(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormRecapCerfaTVA");
  setWindowTitle(QString::fromUtf8(TitreRecap));
  FctCode = "RTVA";
  GestionMilliard = true;
  // Also sets FPeriode, FDossier and FCabinet, which Preparer dereferences without a test.
  Construire();
  DefinirQuickRep(FRapport);
}

TFormRecapCerfaTVA::~TFormRecapCerfaTVA() = default;

// Null before the first record (FIndex at -1) and once FIndex reaches the number of lines. The
// BeforePrint callbacks test it; the cell expressions rely on that test.
const TFormRecapCerfaTVA::TLigneRecap* TFormRecapCerfaTVA::Ligne() const {
  if (FIndex < 0 || static_cast<size_t>(FIndex) >= FLignes.size()) return nullptr;
  return &FLignes[static_cast<size_t>(FIndex)];
}

// A line per detail: the detail band prints a table's title, its child the cells of the other lines.
void TFormRecapCerfaTVA::Construire() {
  FRapport.Name = "QuickRepRecapCerfaTVA";
  FRapport.ReportTitle = TitreRecap;
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  FRapport.PrintIfEmpty = true;
  // Lets the same lines be printed again: the next request for data brings the index to 0.
  FRapport.BeforePrint = [this](TQuickRep&) { FIndex = -1; };
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    // Steps first, tests afterwards. With 3 lines, the calls give indexes 0, 1 and 2 with data,
    // then 3, where Ligne() is null and the report stops.
    ++FIndex;
    Encore = Ligne() != nullptr;
  };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  entete.Height = 22;
  auto& titre = LibelleRecap(entete, "QRLabelTitre", 0, 2, 277, taCentre, true);
  titre.Caption = TitreRecap;
  titre.Font.Taille = 14;
  titre.Height = 7;
  FPeriode = &LibelleRecap(entete, "QRLabelPeriode", 0, 10, 277, taCentre, true);
  FDossier = &LibelleRecap(entete, "QRLabelDossier", 0, 16, 277, taGauche, false);

  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 8;
  PlacerDateHeurePage(pied, 110, 0);
  FCabinet = &LibelleRecap(pied, "QRLabelCabinet", 187, 2, 90, taDroite, false);

  auto& titreTable = FRapport.AjouterBande(TQRBandType::rbDetail, "QRGroupDebut");
  titreTable.Height = 9;
  titreTable.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    const TLigneRecap* l = Ligne();
    // The Titre flag shares the records out: a title line prints in this band, any other line in
    // the child band, whose test is the reverse.
    Imprimer = l && l->Titre;
  };
  auto& texteTitre = titreTable.Ajouter<TQRExpr>("QRLabelTitreTable");
  texteTitre.Expression = [this] { return Ligne()->Cellules[0]; };
  texteTitre.Left = 0, texteTitre.Top = 3, texteTitre.Width = 150, texteTitre.Height = 5;
  texteTitre.Font.Style = fsGras;
  texteTitre.Font.Taille = 11;

  auto& ligne = FRapport.AjouterEnfant(titreTable, "QRBandDetail");
  ligne.Height = 4.5;
  ligne.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    const TLigneRecap* l = Ligne();
    Imprimer = l && !l->Titre;
  };
  ligne.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    const TLigneRecap* l = Ligne();
    // The break is asked for once the line is on the paper, so the flagged line stays on the
    // current page and the next one opens the new page.
    if (Imprimee && l && l->SautApres) FRapport.NewPage();
  };
  for (size_t i = 0; i < Positions; ++i) {
    auto& c = ligne.Ajouter<TQRExpr>(Format("QRLabelPosition%d", static_cast<int>(i)));
    c.Expression = [this, i] { return Ligne()->Cellules[i]; };
    // Column i starts at 17 + (i - 1) * 17: column 3 at 51, the last one, 15, at 255. The width of
    // 16 leaves a gap of 1 between right-aligned figures and ends the last column at 271, within
    // the 277 of the header labels.
    c.Left = i == 0 ? 0 : LargeurMois + (static_cast<double>(i) - 1) * LargeurPosition;
    c.Width = i == 0 ? LargeurMois : LargeurPosition - 1;
    c.Height = 4.5;
    c.Font.Taille = 7;
    c.Alignment = i == 0 ? taGauche : taDroite;
    c.OnPrint = [this](TQRCustomLabel& Sender, std::string&) {
      const TLigneRecap* l = Ligne();
      // Set at each print because the same controls serve every line: without the reset to 0, the
      // bold of a header would stay on the months below it.
      Sender.Font.Style = l && l->Gras ? fsGras : 0;
    };
  }
}

// Appends one table in printing order: title, headers, one line per month, totals. Cell 0 holds
// the text of the line. After it, position 0 is the VAT previously deducted, the codes start at
// position 1, the total sits at 11 and the closing figures at 12 to 14, which leaves ten places
// for the codes.
void TFormRecapCerfaTVA::AjouterTable(char Table, const std::vector<TDeclarationRecapTVA>& Declarations) {
  const bool bases = Table == 'C';
  const std::vector<TColonneRecapTVA> colonnes = FRecap.Colonnes(Table);
  // Room for every line of the table first: the lines being filled are held by reference.
  FLignes.reserve(FLignes.size() + Declarations.size() + 12);
  // Growing the vector could move its lines, so the reserve above is what keeps the references
  // taken here valid. Months are at most one per return; besides them the bases table takes 8
  // lines and the deductible one 5, within the 12 spare ones.
  const auto ligne = [this](bool Gras) -> TLigneRecap& {
    FLignes.emplace_back();
    FLignes.back().Gras = Gras;
    return FLignes.back();
  };
  TLigneRecap& titre = ligne(true);
  titre.Titre = true;
  titre.Cellules[0] = bases ? "Chiffre d'affaires (bases)" : "TVA Déductible";

  // A braced list is evaluated from left to right, so the first pointer is the upper header line.
  // The third stays null for the bases; the deductible table needs it for a heading in three
  // parts.
  std::array<TLigneRecap*, 3> entetes{&ligne(true), &ligne(true), nullptr};
  entetes[0]->Cellules[0] = "Mois";
  for (size_t p = 0; p < colonnes.size(); ++p) {
    // Column 0 goes to position 1, that is cell 2. Position 0 stays empty in the bases table.
    entetes[0]->Cellules[Cellule(static_cast<int>(p) + 1)] = colonnes[p].Code;
    entetes[1]->Cellules[Cellule(static_cast<int>(p) + 1)] = TauxRecap(colonnes[p].Taux);
  }
  entetes[0]->Cellules[Cellule(11)] = "Total";
  if (bases) {
    entetes[0]->Cellules[Cellule(12)] = "TVA";
    entetes[1]->Cellules[Cellule(12)] = "Collectée";
  } else {
    entetes[2] = &ligne(true);
    entetes[0]->Cellules[Cellule(0)] = "TVA ant.";
    entetes[1]->Cellules[Cellule(0)] = "déduite";
    entetes[0]->Cellules[Cellule(12)] = "Report";
    entetes[1]->Cellules[Cellule(12)] = "Crédit";
    entetes[2]->Cellules[Cellule(12)] = "antérieur";
    entetes[0]->Cellules[Cellule(13)] = "à payer";
    entetes[0]->Cellules[Cellule(14)] = "à reporter";
  }

  // One line per return month, in the table's order.
  std::set<std::pair<int32_t, int32_t>> mois;
  // The set sorts by year, then month, and merges the returns of one month: 01/2024, 12/2023 and
  // 01/2024 give two lines, December first.
  for (const TDeclarationRecapTVA& d : Declarations) mois.insert({d.Annee, d.Mois});
  Currency totalAntDed;
  for (const auto& [a, m] : mois) {
    TLigneRecap& l = ligne(false);
    l.Cellules[0] = Format("%.2d/%.4d", m, a);
    // The amounts are placed by index under the headings, so they have to come in the order of
    // FRecap.Colonnes(Table).
    const std::vector<Currency> montants = FRecap.Montants(Table, a, m);
    Currency somme;
    for (size_t p = 0; p < montants.size(); ++p) {
      l.Cellules[Cellule(static_cast<int>(p) + 1)] = MontantRecap(montants[p]);
      somme += montants[p];
    }
    // The total of the bases is the sum of the line's own cells, while the deductible table takes
    // its total from the recap's TVA_DED.
    if (bases) {
      l.Cellules[Cellule(11)] = MontantRecap(somme);
      l.Cellules[Cellule(12)] = MontantRecap(FRecap.Valeur('C', a, m, "TVA_COL"));
    } else {
      const Currency antDed = FRecap.Valeur('D', a, m, "TVA_ANT_DED");
      // Added up here because position 0 is not one of the columns that totaux goes through.
      totalAntDed += antDed;
      l.Cellules[Cellule(0)] = MontantRecap(antDed);
      l.Cellules[Cellule(11)] = MontantRecap(FRecap.Valeur('D', a, m, "TVA_DED"));
      l.Cellules[Cellule(12)] = MontantRecap(FRecap.Valeur('D', a, m, "REPORT_ANT"));
      l.Cellules[Cellule(13)] = MontantRecap(FRecap.Valeur('D', a, m, "A_PAYER"));
      l.Cellules[Cellule(14)] = MontantRecap(FRecap.Valeur('D', a, m, "A_REPORTER"));
    }
  }

  // The totals; under the bases, what checks them.
  const auto totaux = [&](const char* Libelle, auto Montant) -> TLigneRecap& {
    TLigneRecap& l = ligne(true);
    l.Cellules[0] = Libelle;
    Currency somme;
    // Montant is called once per column and the sum goes under "Total". The other positions are
    // left to the caller, hence the returned reference.
    for (size_t p = 0; p < colonnes.size(); ++p) {
      const Currency m = Montant(colonnes[p]);
      l.Cellules[Cellule(static_cast<int>(p) + 1)] = MontantRecap(m);
      somme += m;
    }
    l.Cellules[Cellule(11)] = MontantRecap(somme);
    return l;
  };
  TLigneRecap& total = totaux("Total", [&](const TColonneRecapTVA& c) { return FRecap.TotalColonne(Table, c); });
  // The deductible table ends here; the checking lines below exist for the bases alone.
  if (!bases) {
    total.Cellules[Cellule(0)] = MontantRecap(totalAntDed);
    return;
  }
  total.Cellules[Cellule(12)] = MontantRecap(FRecap.TotalTVACollectee());
  const std::string acquisitions = TRecapCerfaTVA::BoitesAcquisitionsIC(),
                    regularisations = TRecapCerfaTVA::BoitesRegularisations();
  totaux("Dt acq. IC", [&](const TColonneRecapTVA& c) { return FRecap.TotalHTBoites(acquisitions, c); });
  totaux("Dt régul.", [&](const TColonneRecapTVA& c) { return FRecap.TotalHTBoites(regularisations, c); });
  totaux("Base x Tx", [&](const TColonneRecapTVA& c) { return FRecap.BaseParTaux(c); });
  TLigneRecap& ecart = ligne(true);
  ecart.Cellules[0] = "Ecart à justifier";
  ecart.Cellules[Cellule(12)] = KELFormater::Nombre(FRecap.EcartAJustifier(), ktcMonnetaireSansCts) + " €";
  // The deductible table after more than eight lines of bases on a page of its own.
  ecart.SautApres = mois.size() > 8;
}

void TFormRecapCerfaTVA::Preparer(const std::vector<TDeclarationRecapTVA>& Declarations, TFiltreRecapTVA Filtre) {
  // Revision alone ends the period at DateRevision(). The other filters use FinExercice(), Tout
  // included, although its label stays empty.
  const TDateTime fin = Filtre == TFiltreRecapTVA::Revision ? DateRevision() : FinExercice();
  FLibellePeriode = Filtre == TFiltreRecapTVA::Tout
                        ? std::string()
                        : Format("Exercice du %s au %s", DateToStr(DebutExercice()), DateToStr(fin));
  int a = 0, m = 0, j = 0;
  DecodeDate(fin, a, m, j);
  // The window ends on the last day of the same month one year later: 31/12/2024 gives 31/12/2025.
  // The days are counted for the later year, so 29/02/2024 gives 28/02/2025 and not a day that
  // does not exist.
  FFin = EncodeDate(a + 1, m, DaysInAMonth(a + 1, m));
  // Under Tout the window opens with the earliest month among the returns, whatever the financial
  // year. An empty list has no earliest month to dereference and falls back to the first month of
  // the year.
  if (Filtre == TFiltreRecapTVA::Tout && !Declarations.empty()) {
    const auto premier = std::min_element(Declarations.begin(), Declarations.end(), [](const auto& x, const auto& y) {
      return std::pair{x.Annee, x.Mois} < std::pair{y.Annee, y.Mois};
    });
    FDebut = EncodeDate(premier->Annee, premier->Mois, 1);
  } else {
    DecodeDate(DebutExercice(), a, m, j);
    FDebut = EncodeDate(a, m, 1);
  }
  // The recap's table is filled and its lines read under the wait window.
  ExecuterAttenteTVA("Patientez", "Traitement en cours...", [this, &Declarations] {
    // Has to come first: AjouterTable asks the recap for its columns and amounts.
    FRecap.Charger(Declarations, FDebut, FFin);
    FLignes.clear();
    // The bases go in before the deductible VAT because their last line carries the page break
    // between the two tables.
    AjouterTable('C', Declarations);
    AjouterTable('D', Declarations);
  });
  FIndex = -1;
  FPeriode->Caption = FLibellePeriode;
  FPeriode->Enabled = !FLibellePeriode.empty();
  LibellesDossierEditionTVA(*FDossier, *FCabinet);
}

void TFormRecapCerfaTVA::Imprimer(const std::vector<TDeclarationRecapTVA>& Declarations, TFiltreRecapTVA Filtre) {
  // A text that is not empty is the reason for the refusal: it is shown and nothing is prepared,
  // so the lines of an earlier call stay as they were.
  const std::string refus = TRecapCerfaTVA::ControleEdition(Declarations);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtInformation, mbOKSeul);
    return;
  }
  Preparer(Declarations, Filtre);
  PrevisualiserModal();
}

}  // namespace kel
