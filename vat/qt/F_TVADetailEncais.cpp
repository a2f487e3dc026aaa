// The detail print of cash-basis VAT and its selection window (see F_TVADetailEncais.h).
#include "vat/qt/F_TVADetailEncais.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

namespace {

// Totals, rates and split amounts go through this one, so a zero is still printed as a number
// there.
std::string MontantDetail(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }
// Gives an empty text for zero, so that a line with only a debit leaves its credit column blank
// instead of showing a nil amount.
std::string MontantOuBlanc(Currency M) { return M == Currency() ? std::string() : MontantDetail(M); }

}  // namespace

// Construire() must run in the constructor: LancerImpression() writes straight through FSousTitre,
// FPeriode and FTitreFinal, which stay null until the bands are built.
TFormEditionDetailEncaisTVA::TFormEditionDetailEncaisTVA(QWidget* Parent)
    : TEditionLignesTVA<TLigneDetailEncais>(Parent) {
  setObjectName("FormEditionDetailEncaisTVA");
  setWindowTitle(QString::fromUtf8("Edition Détail TVA encaissement (chiffre d'affaires)"));
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(QuickRepDetailEncaisTVA);
}

TFormEditionDetailEncaisTVA::~TFormEditionDetailEncaisTVA() = default;

// The footers print once the next row is read: they speak of the last row printed.
const TLigneDetailEncais* TFormEditionDetailEncaisTVA::Dernier() const {
  // Leaving early on an empty list also protects the clamp below, where size() - 1 would wrap
  // round to a huge unsigned value. With rows present the index is held in range: FDernier = -1
  // (nothing printed yet) gives row 0, and with 5 rows anything from 4 up gives row 4.
  if (FLignes.empty()) return nullptr;
  return &FLignes[std::min(static_cast<size_t>(std::max(FDernier, 0L)), FLignes.size() - 1)];
}

// Adds a caption and two amounts to a band. The expressions hold T by reference and read it when
// the band prints, so the same closure shows a different figure each time. T must therefore live
// as long as the report: pass a member of the form, never a local. Resetting a total means
// assigning a new TTotaux() to that member, which keeps the reference valid.
void TFormEditionDetailEncaisTVA::Totaux(TQRCustomBand& Bande, const std::string& Nom, double Haut, const char* Titre,
                                         const TTotaux& T) {
  LibelleEditionTVA(Bande, "QRLabel" + Nom, 25, Haut, 95, taGauche, true).Caption = Titre;
  ExpressionEditionTVA(Bande, "QRExprTTC" + Nom, 124, Haut, 32, taDroite, true).Expression = [&T] {
    return MontantDetail(T.TTC);
  };
  ExpressionEditionTVA(Bande, "QRExprFinal" + Nom, 158, Haut, 32, taDroite, true).Expression = [&T] {
    return MontantDetail(T.Final);
  };
}

// Lays out the report once. Nothing is read here: the expressions and BeforePrint handlers fetch
// the current row through Ligne(), which can be null, hence the test in each of them. The groups
// break when their key changes from one row to the next, so the sub-totals rely on
// LireDetailEncaisTVA() returning the rows of a block, a VAT code and a line next to each other.
void TFormEditionDetailEncaisTVA::Construire() {
  TQuickRep& r = QuickRepDetailEncaisTVA;
  r.Name = "QuickRepDetailEncaisTVA";
  r.PrintIfEmpty = false;
  r.BeforePrint = [this](TQuickRep&) {
    // Everything that accumulates is reset at the start of each run, because the same form can be
    // previewed and then printed without reading its rows again. FTotalGlobal has no other reset
    // than this one.
    FIndex = FDernier = -1;
    FTotalCode = FTotalMois = FTotalJournal = FTotalPage = FTotalGlobal = TTotaux();
    FJournalBloc.clear();
    LibellesDossierEditionTVA(*FDossier, *FCabinet);
    FExprime->Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
  };
  ParcourirLignes(r);

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 44;
  // The page total restarts with each page header, before the details of that page add to it, and
  // is shown by the page footer.
  entete.BeforePrint = [this](TQRCustomBand&, bool&) { FTotalPage = TTotaux(); };
  ExpressionEditionTVA(entete, "QRExprJournal", 0, 2, 95, taGauche, true).Expression = [this] {
    const TLigneDetailEncais* l = Ligne();
    return l == nullptr ? std::string() : l->Journal + " - " + l->LibelleJournal;
  };
  ExpressionEditionTVA(entete, "QRExprMois", 95, 2, 95, taDroite, true).Expression = [this] {
    const TLigneDetailEncais* l = Ligne();
    return l == nullptr ? std::string() : NomMoisEditionTVA(l->Mois) + " " + std::to_string(l->Annee);
  };
  FDossier = &LibelleEditionTVA(entete, "QRLabelDossier", 0, 8, 190, taGauche, false);
  FPeriode = &LibelleEditionTVA(entete, "QRLabelPeriode", 0, 14, 190, taGauche, false);
  FSousTitre = &LibelleEditionTVA(entete, "QRLabelSousTitre", 0, 20, 190, taCentre, true);
  FExprime = &LibelleEditionTVA(entete, "QRLabelExprime", 0, 25, 190, taDroite, false);
  // Each entry is title, left, width and alignment. The last column ends at 158 + 32 = 190, the
  // width given to the full-width labels. The header has two rows of titles: the settlement line's
  // columns at 30 and, below them at 36, those of its split rows. These positions have to follow
  // those in champsLigne and champsVentilation further down.
  const std::tuple<const char*, double, double, TAlignementTexte> ligne[] = {
      {"Jour", 0, 8, taGauche},      {"Pièce", 9, 15, taGauche},      {"Libellé de l'écriture", 25, 45, taGauche},
      {"Compte", 71, 17, taGauche},  {"Intitulé", 89, 35, taGauche},  {"Débit", 125, 32, taDroite},
      {"Crédit", 158, 32, taDroite}};
  // The counter runs on through both loops so that names stay distinct: QRLabelColonne0 to 6 for
  // the line, then 7 to 10 for the split.
  int n = 0;
  for (const auto& [titre, gauche, largeur, alignement] : ligne)
    LibelleEditionTVA(entete, "QRLabelColonne" + std::to_string(n++), gauche, 30, largeur, alignement, true).Caption = titre;
  const std::tuple<const char*, double, double, TAlignementTexte> ventilation[] = {
      {"Code Opération", 25, 60, taGauche}, {"Code TVA", 86, 18, taGauche}, {"Taux TVA", 105, 18, taDroite},
      {"Montant TTC", 124, 32, taDroite}};
  for (const auto& [titre, gauche, largeur, alignement] : ventilation)
    LibelleEditionTVA(entete, "QRLabelColonne" + std::to_string(n++), gauche, 36, largeur, alignement, true).Caption = titre;
  // Left without a caption here, since the wording depends on the side and is set by
  // LancerImpression().
  FTitreFinal = &LibelleEditionTVA(entete, "QRLabelMontantFinal", 158, 36, 32, taDroite, true);

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  pied.Height = 14;
  // The suffix "TotalPage" produces the three element names that the loop below leaves in place;
  // change one and the other must follow.
  Totaux(pied, "TotalPage", 0, "Total Page ", FTotalPage);
  // The shared footer lies below the page totals.
  PiedEditionTVA(pied, FCabinet);
  // Shifts down whatever the shared footer added, recognised as anything that is not one of the
  // three page-total elements. It has to come after PiedEditionTVA(), otherwise there would be
  // nothing to move yet.
  for (const auto& e : pied.Elements())
    if (e->Name != "QRLabelTotalPage" && e->Name != "QRExprTTCTotalPage" && e->Name != "QRExprFinalTotalPage") e->Top += 7;

  // Journal and month: each block on its own page, "Total Journal" growing along the journal's months.
  auto& bloc = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRupture");
  // The band prints nothing of its own, as journal and month already stand in the page header. It
  // exists for its break, its page change and its resets, hence the near-zero height.
  bloc.Height = 0.1;
  bloc.ForceNewPage = true;
  // The spaces in the key matter: without them journal "A1" in month 1 and journal "A" in month 11
  // of 2024 would both give "A112024" and be merged into one block.
  bloc.Expression = [this] {
    const TLigneDetailEncais* l = Ligne();
    return l == nullptr ? std::string() : l->Journal + " " + std::to_string(l->Mois) + " " + std::to_string(l->Annee);
  };
  // The month total restarts with each block, the journal total only when the journal differs from
  // the previous block's. With journal VE in January and February followed by AC, the "Total
  // Journal" under February covers both VE months, and AC starts again from zero. FJournalBloc
  // must be updated after the comparison.
  bloc.BeforePrint = [this](TQRCustomBand&, bool&) {
    const TLigneDetailEncais* l = Ligne();
    FTotalMois = TTotaux();
    if (l != nullptr && l->Journal != FJournalBloc) FTotalJournal = TTotaux();
    FJournalBloc = l == nullptr ? std::string() : l->Journal;
  };
  auto& basBloc = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedBloc");
  basBloc.Height = 18;
  bloc.FooterBand = &basBloc;
  Totaux(basBloc, "TotalMois", 1, "Total Mois", FTotalMois);
  Totaux(basBloc, "TotalJournal", 7, "Total Journal", FTotalJournal);

  auto& code = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCodeTVA");
  code.Height = 0.1;
  // The rate is not part of the key, so rows of one VAT code with different rates share a
  // sub-total.
  code.Expression = [this] {
    const TLigneDetailEncais* l = Ligne();
    return l == nullptr ? std::string() : l->CodeTVA;
  };
  code.BeforePrint = [this](TQRCustomBand&, bool&) { FTotalCode = TTotaux(); };
  auto& basCode = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCodeTVA");
  basCode.Height = 12;
  code.FooterBand = &basCode;
  Totaux(basCode, "SousTotalCode", 1, "Sous Total par Code TVA", FTotalCode);

  // This header band prints the settlement line itself, once, and the detail band then prints its
  // split rows beneath it.
  auto& ecriture = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupLigneEcriture");
  ecriture.Height = 5;
  // Breaking on LeCode rather than on the printed fields keeps apart two lines with the same day,
  // document and amount, provided their LeCode differs.
  ecriture.Expression = [this] {
    const TLigneDetailEncais* l = Ligne();
    return l == nullptr ? std::string() : std::to_string(l->LeCode);
  };
  // Each column carries the function that turns a row into its text. Day 5 prints as "05", and
  // whichever of debit and credit is zero stays blank.
  const std::tuple<const char*, double, double, TAlignementTexte, std::function<std::string(const TLigneDetailEncais&)>>
      champsLigne[] = {
          {"QRExprJour", 0, 8, taGauche, [](const TLigneDetailEncais& l) { return Format("%.2d", l.Jour); }},
          {"QRExprPiece", 9, 15, taGauche, [](const TLigneDetailEncais& l) { return l.Piece; }},
          {"QRExprLibelle", 25, 45, taGauche, [](const TLigneDetailEncais& l) { return l.Libelle; }},
          {"QRExprCompte", 71, 17, taGauche, [](const TLigneDetailEncais& l) { return l.Compte; }},
          {"QRExprIntitule", 89, 35, taGauche, [](const TLigneDetailEncais& l) { return l.LibelleCompte; }},
          {"QRExprDebit", 125, 32, taDroite, [](const TLigneDetailEncais& l) { return MontantOuBlanc(l.Debit); }},
          {"QRExprCredit", 158, 32, taDroite, [](const TLigneDetailEncais& l) { return MontantOuBlanc(l.Credit); }}};
  // The text function is copied into the closure with t = texte, because the array it comes from
  // is local to Construire() and is gone by the time the report prints.
  for (const auto& [nom, gauche, largeur, alignement, texte] : champsLigne)
    ExpressionEditionTVA(ecriture, nom, gauche, 0, largeur, alignement, false).Expression = [this, t = texte] {
      const TLigneDetailEncais* l = Ligne();
      return l == nullptr ? std::string() : t(*l);
    };
  auto& basEcriture = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPied");
  basEcriture.Height = 5;
  ecriture.FooterBand = &basEcriture;
  // A fully split line has no rest to show.
  basEcriture.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    // Ligne() may already point at the first row of the next settlement line here, so the rest is
    // taken from the last row printed. Setting Imprimer to false drops the whole band, leaving no
    // gap under a line whose Solde is zero.
    const TLigneDetailEncais* l = Dernier();
    Imprimer = l != nullptr && l->Solde != Currency();
  };
  // Starts under the line's description and ends at 25 + 131 = 156, the right edge of the TTC
  // column (124 + 32), so the rest lines up with the split amounts.
  ExpressionEditionTVA(basEcriture, "QRExprSolde", 25, 0, 131, taDroite, false).Expression = [this] {
    const TLigneDetailEncais* l = Dernier();
    return l == nullptr ? std::string() : "Solde " + MontantDetail(l->Solde);
  };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // Records the row being printed before anything else, as Dernier() serves the footers from this
  // index, then adds the row to the totals.
  detail.BeforePrint = [this](TQRCustomBand&, bool&) {
    FDernier = FIndex;
    const TLigneDetailEncais* l = Ligne();
    if (l == nullptr) return;
    // One row feeds all five levels at once. The totals differ only in the moment they are zeroed:
    // code group, block, change of journal, page header, start of the report.
    for (TTotaux* t : {&FTotalCode, &FTotalMois, &FTotalJournal, &FTotalPage, &FTotalGlobal}) t->Ajouter(*l);
  };
  // A zero rate or TTC is printed, while a zero MontantFinal is left blank. The same field is tax
  // or net amount depending on the side read, and the column title says which.
  const std::tuple<const char*, double, double, TAlignementTexte, std::function<std::string(const TLigneDetailEncais&)>>
      champsVentilation[] = {
          {"QRExprOperation", 25, 60, taGauche, [](const TLigneDetailEncais& l) { return l.Operation; }},
          {"QRExprCodeTVA", 86, 18, taGauche, [](const TLigneDetailEncais& l) { return l.CodeTVA; }},
          {"QRExprTaux", 105, 18, taDroite, [](const TLigneDetailEncais& l) { return MontantDetail(l.Taux); }},
          {"QRExprTTC", 124, 32, taDroite, [](const TLigneDetailEncais& l) { return MontantDetail(l.TTC); }},
          {"QRExprFinal", 158, 32, taDroite, [](const TLigneDetailEncais& l) { return MontantOuBlanc(l.MontantFinal); }}};
  for (const auto& [nom, gauche, largeur, alignement, texte] : champsVentilation)
    ExpressionEditionTVA(detail, nom, gauche, 0, largeur, alignement, false).Expression = [this, t = texte] {
      const TLigneDetailEncais* l = Ligne();
      return l == nullptr ? std::string() : t(*l);
    };

  auto& total = r.AjouterBande(TQRBandType::rbSummary, "QRBandPiedTotal");
  total.Height = 8;
  Totaux(total, "TotalGlobal", 2, "Total Global", FTotalGlobal);
}

// Must succeed before the report is previewed or printed: it loads FLignes and sets the texts that
// depend on the side. The texts are set even when no row is found; the false result is what tells
// the caller not to go on.
bool TFormEditionDetailEncaisTVA::LancerImpression(const TSelectionDetailEncais& Selection, const std::string& PeriodeTexte) {
  // Any side other than cdDeductible is treated as collected, so the titles always match one of
  // two cases.
  FColDed = Selection.Cote == TColDed::cdDeductible ? TColDed::cdDeductible : TColDed::cdCollectee;
  const bool paiements = FColDed == TColDed::cdDeductible;
  const char* qui = paiements ? "(fournisseurs)" : "(chiffre d'affaires)";
  FSousTitre->Caption = std::string("Edition du détail des encaissements ") + qui + " de la déclaration de TVA";
  QuickRepDetailEncaisTVA.ReportTitle = std::string("Edition du Détail TVA encaissement ") + qui;
  setWindowTitle(QString::fromStdString(std::string("Edition Détail TVA encaissement ") + qui));
  // For the deductible side MontantFinal is headed as VAT, for the collected side as the amount
  // before tax.
  FTitreFinal->Caption = paiements ? "Montant TVA" : "Montant HT";
  FPeriode->Caption = PeriodeTexte;
  FLignes = LireDetailEncaisTVA(Selection);
  // The old positions refer to the previous list and would be meaningless against the rows just
  // read.
  FIndex = FDernier = -1;
  return !FLignes.empty();
}

// ---- Month-end totals ---------------------------------------------------------------------------------------------

TFormEditionTotFinMoisEncaisTVA::TFormEditionTotFinMoisEncaisTVA(QWidget* Parent)
    : TEditionLignesTVA<TTotalFinMoisEncais>(Parent) {
  setObjectName("FormEditionTotFinMoisEncaisTVA");
  setWindowTitle(QString::fromUtf8("Totalisation fin de mois"));
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(QuickRepTotFinMoisEncaisTVA);
}

TFormEditionTotFinMoisEncaisTVA::~TFormEditionTotFinMoisEncaisTVA() = default;

void TFormEditionTotFinMoisEncaisTVA::Construire() {
  TQuickRep& r = QuickRepTotFinMoisEncaisTVA;
  r.Name = "QuickRepTotFinMoisEncaisTVA";
  r.PrintIfEmpty = false;
  // Clearing FJournal marks that no group has been printed yet, which stops the first one from
  // forcing a page. The two sums need no reset here because each group's BeforePrint does it.
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    FJournal.clear();
    LibellesDossierEditionTVA(*FDossier, *FCabinet);
  };
  ParcourirLignes(r);

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  FTitre = &LibelleEditionTVA(entete, "QRLabelTitre", 0, 2, 190, taCentre, true);
  FDossier = &LibelleEditionTVA(entete, "QRLabelDossier", 0, 9, 190, taGauche, false);
  FPeriode = &LibelleEditionTVA(entete, "QRLabelPeriode", 0, 15, 190, taGauche, false);
  // The first title has no detail column under it: journal and month are printed by the group
  // heading, and the detail rows start at 71.
  const std::tuple<const char*, double, double, TAlignementTexte> colonnes[] = {
      {"Journal - Date", 0, 70, taGauche}, {"Code TVA", 71, 25, taGauche}, {"Taux TVA", 97, 25, taDroite},
      {"Montant total TTC", 123, 33, taDroite}};
  int n = 0;
  for (const auto& [titre, gauche, largeur, alignement] : colonnes)
    LibelleEditionTVA(entete, "QRLabelColonne" + std::to_string(n++), gauche, 23, largeur, alignement, true).Caption = titre;
  FTitreFinal = &LibelleEditionTVA(entete, "QRLabelMontantFinal", 157, 23, 33, taDroite, true);

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  PiedEditionTVA(pied, FCabinet);

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRUPTURE");
  groupe.Height = 7;
  // One group per journal, month and year; the sums in its footer are therefore those of a single
  // month.
  groupe.Expression = [this] {
    const TTotalFinMoisEncais* l = Ligne();
    return l == nullptr ? std::string() : l->Journal + " " + std::to_string(l->Mois) + " " + std::to_string(l->Annee);
  };
  // A new journal on a new page; the first group where the print starts.
  groupe.BeforePrint = [this, &groupe](TQRCustomBand&, bool&) {
    // The page change is decided group by group, so ForceNewPage is set here rather than once for
    // good. For VE January, VE February, AC January: the first finds FJournal empty and stays on
    // the page, the second has the same journal and follows on, the third differs and starts a
    // page. The comparison needs the old FJournal, so it comes before the assignment.
    const TTotalFinMoisEncais* l = Ligne();
    groupe.ForceNewPage = l != nullptr && !FJournal.empty() && l->Journal != FJournal;
    FJournal = l == nullptr ? std::string() : l->Journal;
    FTotalTTC = FTotalFinal = Currency();
  };
  ExpressionEditionTVA(groupe, "QRExprRupture", 0, 1, 190, taGauche, true).Expression = [this] {
    const TTotalFinMoisEncais* l = Ligne();
    return l == nullptr ? std::string()
                        : l->Journal + " - " + l->LibelleJournal + " - " + NomMoisEditionTVA(l->Mois) + " " +
                              std::to_string(l->Annee);
  };
  auto& bas = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandFooterRUPTURE");
  bas.Height = 8;
  groupe.FooterBand = &bas;
  LibelleEditionTVA(bas, "QRLabelTotalMois", 0, 1, 100, taGauche, true).Caption = "Total Mois";
  // The footers here read running sums instead of a row. The sums do not move between the last
  // detail of a group and the next group's heading, so no equivalent of Dernier() is needed.
  ExpressionEditionTVA(bas, "QRExprTotalTTC", 123, 1, 33, taDroite, true).Expression = [this] {
    return MontantDetail(FTotalTTC);
  };
  ExpressionEditionTVA(bas, "QRExprTotalFinal", 157, 1, 33, taDroite, true).Expression = [this] {
    return MontantDetail(FTotalFinal);
  };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // The sums are fed from the rows as they print, after the group heading has zeroed them.
  detail.BeforePrint = [this](TQRCustomBand&, bool&) {
    const TTotalFinMoisEncais* l = Ligne();
    if (l == nullptr) return;
    FTotalTTC += l->TTC;
    FTotalFinal += l->MontantFinal;
  };
  // Unlike the detail print, a zero rate is left blank here.
  const std::tuple<const char*, double, double, TAlignementTexte, std::function<std::string(const TTotalFinMoisEncais&)>>
      champs[] = {
          {"QRExprCodeTVA", 71, 25, taGauche, [](const TTotalFinMoisEncais& l) { return l.CodeTVA; }},
          {"QRExprTaux", 97, 25, taDroite, [](const TTotalFinMoisEncais& l) { return MontantOuBlanc(l.Taux); }},
          {"QRExprTTC", 123, 33, taDroite, [](const TTotalFinMoisEncais& l) { return MontantDetail(l.TTC); }},
          {"QRExprFinal", 157, 33, taDroite, [](const TTotalFinMoisEncais& l) { return MontantOuBlanc(l.MontantFinal); }}};
  for (const auto& [nom, gauche, largeur, alignement, texte] : champs)
    ExpressionEditionTVA(detail, nom, gauche, 0, largeur, alignement, false).Expression = [this, t = texte] {
      const TTotalFinMoisEncais* l = Ligne();
      return l == nullptr ? std::string() : t(*l);
    };
}

// Follows the same contract as the detail print: texts first, then the rows, and false when there
// is nothing to print. It runs its own reading, so it can have a different outcome from the detail
// for the same selection.
bool TFormEditionTotFinMoisEncaisTVA::LancerImpression(const TSelectionDetailEncais& Selection,
                                                       const std::string& PeriodeTexte) {
  const bool paiements = Selection.Cote == TColDed::cdDeductible;
  FTitre->Caption = std::string("Edition du détail des encaissements ") + (paiements ? "(fournisseurs)" : "(chiffre d'affaires)") +
                    " de la déclaration de TVA";
  QuickRepTotFinMoisEncaisTVA.ReportTitle = FTitre->Caption;
  FTitreFinal->Caption = paiements ? "Montant total TVA" : "Montant total HT";
  FPeriode->Caption = PeriodeTexte;
  FLignes = LireTotFinMoisEncaisTVA(Selection);
  FIndex = -1;
  return !FLignes.empty();
}

// ---- Selection window ---------------------------------------------------------------------------------------------

TFormTVADetailEncais::TFormTVADetailEncais(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTVADetailEncais");
  setWindowTitle(QString::fromUtf8("Détail Encaissement TVA"));
  // The two member pointers are passed to the helper to be filled in; the event filter, the checks
  // and Selection() all go through them afterwards.
  QGroupBox* periode = PeriodeMoisAnneeEditionTVA(this, MaskEditMoisAnneeDeb, MaskEditMoisAnneeFin);

  auto* type = new QGroupBox("Type TVA", this);
  type->setObjectName("RadioGroupTypeTVA");
  // Both buttons share the group box as parent, which makes Qt treat them as mutually exclusive
  // and lets Preparer() enable or disable the pair through that parent.
  RadioCollectee = new QRadioButton(QString::fromUtf8("Collectée"), type);
  RadioDeductible = new QRadioButton(QString::fromUtf8("Déductible"), type);
  auto* types = new QHBoxLayout(type);
  types->addWidget(RadioCollectee);
  types->addWidget(RadioDeductible);
  RadioCollectee->setChecked(true);

  CheckBoxFiltreJNL = new QCheckBox("Filtre Journal", this);
  CheckBoxFiltreJNL->setObjectName("CheckBoxFiltreJNL");
  auto* journaux = new QGroupBox(this);
  journaux->setObjectName("GroupBoxJournaux");
  EditDebJNL = new QLineEdit(journaux);
  EditFinJNL = new QLineEdit(journaux);
  BitBtnDebJx = new QPushButton("...", journaux);
  BitBtnDebJx->setObjectName("BitBtnDebJx");
  BitBtnFinJx = new QPushButton("...", journaux);
  BitBtnFinJx->setObjectName("BitBtnFinJx");
  auto* plage = new QHBoxLayout(journaux);
  plage->addWidget(new QLabel(QString::fromUtf8("Début"), journaux));
  plage->addWidget(EditDebJNL);
  plage->addWidget(BitBtnDebJx);
  plage->addWidget(new QLabel("Fin", journaux));
  plage->addWidget(EditFinJNL);
  plage->addWidget(BitBtnFinJx);
  for (auto [bouton, zone] : {std::pair{BitBtnDebJx, EditDebJNL}, std::pair{BitBtnFinJx, EditFinJNL}}) {
    // Inside a dialog, a push button is auto-default and could be triggered by Enter while the
    // user types a code; this turns that off for the "..." buttons.
    bouton->setAutoDefault(false);
    connect(bouton, &QPushButton::clicked, this, [zone = zone] {
      const std::string code = tvaqt::ChoisirDansRequete("SELECT JNL_CODE, JNL_LIB FROM JOURNAL ORDER BY JNL_CODE", "JNL_CODE",
                                                         "Sélection", zone->text().toStdString(),
                                                         {{"JNL_CODE", "Code journal"}, {"JNL_LIB", "Libellé"}});
      // An empty result leaves the field as it was.
      if (!code.empty()) zone->setText(QString::fromStdString(code));
    });
  }
  // textEdited is emitted for the user's typing only, not for setText(), so the correction to
  // capitals does not call itself again. For the same reason, a code put in by the chooser does
  // not pass through this handler.
  for (QLineEdit* e : {EditDebJNL, EditFinJNL}) {
    e->setMaxLength(6);
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) e->setText(t.toUpper());
    });
  }
  // Selection() reads both journal fields whether or not the filter is ticked, so unticking must
  // also put back the default range, "" to "ZZZZ", and not merely grey the box out. Ticking keeps
  // the texts present for the user to change.
  const auto filtre = [this, journaux](bool Actif) {
    journaux->setEnabled(Actif);
    if (Actif) return;
    EditDebJNL->setText("");
    EditFinJNL->setText("ZZZZ");
  };
  connect(CheckBoxFiltreJNL, &QCheckBox::toggled, this, filtre);
  // The box starts unticked and toggled is emitted on a change only, so the initial state has to
  // be applied by hand.
  filtre(false);

  CheckBoxTotFinMois = new QCheckBox("Totalisation fin de mois uniquement", this);
  CheckBoxTotFinMois->setObjectName("CheckBoxTotFinMois");
  CheckBoxEditionIntegral = new QCheckBox(QString::fromUtf8("Avec édition de la totalisation fin de mois"), this);
  CheckBoxEditionIntegral->setObjectName("CheckBoxEditionIntegral");
  // The two options exclude each other but may both be off, which is why they are not radio
  // buttons. Unticking the other box emits toggled(false), which its handler ignores, so the two
  // do not chase each other.
  connect(CheckBoxTotFinMois, &QCheckBox::toggled, this, [this](bool Coche) {
    if (Coche) CheckBoxEditionIntegral->setChecked(false);
  });
  connect(CheckBoxEditionIntegral, &QCheckBox::toggled, this, [this](bool Coche) {
    if (Coche) CheckBoxTotFinMois->setChecked(false);
  });

  BoutonsDetailEditionTVA(this, "&Imprimer...", BoutonImprimer, BitBtnApercu, BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(periode);
  principal->addWidget(type);
  principal->addWidget(CheckBoxFiltreJNL);
  principal->addWidget(journaux);
  principal->addWidget(CheckBoxTotFinMois);
  principal->addWidget(CheckBoxEditionIntegral);
  principal->addLayout(BarreBoutonsEditionTVA({BoutonImprimer, BitBtnApercu, BitBtnFermer}));

  connect(BitBtnApercu, &QPushButton::clicked, this, [this] {
    if (VerifierPeriode()) Apercu();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The print button is bound to the detail report for good; the month-end options affect the
  // preview alone.
  BoutonImprimer->QuickReport = &FEdition.Rapport();
  // The report is filled at the last moment, from the controls as they stand. The order of the &&
  // matters: Lancer() reads the rows only once the period has passed its checks, and a false from
  // either cancels the printing.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { Imprimer = VerifierPeriode() && Lancer(); };
  ApresCreation();
}

TFormTVADetailEncais::~TFormTVADetailEncais() = default;

// The period fields get the event first; the base class sees it only if they did not consume it.
bool TFormTVADetailEncais::eventFilter(QObject* Objet, QEvent* Evenement) {
  return EntreePeriodeEditionTVA(Objet, Evenement, MaskEditMoisAnneeDeb, MaskEditMoisAnneeFin, BitBtnApercu) ||
         TFicheBDD::eventFilter(Objet, Evenement);
}

void TFormTVADetailEncais::Preparer(int32_t Annee, int32_t Mois, TColDed ColDed) {
  // The choice is open only for cdCollecteeEtDeductible, where "Collectée" is preselected. With
  // cdDeductible or cdCollectee the matching button is ticked and the box disabled, so the user
  // cannot leave the side the caller asked for.
  RadioCollectee->parentWidget()->setEnabled(ColDed == TColDed::cdCollecteeEtDeductible);
  (ColDed == TColDed::cdDeductible ? RadioDeductible : RadioCollectee)->setChecked(true);
  MoisPeriodeEditionTVA(*MaskEditMoisAnneeDeb, *MaskEditMoisAnneeFin, Annee, Mois);
}

void TFormTVADetailEncais::AfficherFeuille(int32_t Annee, int32_t Mois, TColDed ColDed) {
  Preparer(Annee, Mois, ColDed);
  ExecuterModal(*this);
}

// The two parsed bounds are not kept: Selection() reads the fields again when it needs them.
bool TFormTVADetailEncais::VerifierPeriode() {
  int32_t debut = 0, fin = 0;
  return VerifierPeriodeEditionTVA(*MaskEditMoisAnneeDeb, *MaskEditMoisAnneeFin, debut, fin);
}

// Bounds are coded as year * 100 + month, so March 2024 is 202403 and plain integer comparison
// follows the calendar (202312 < 202401). A field that cannot be read leaves its bound at the
// default of TSelectionDetailEncais, which is why callers check the period first.
TSelectionDetailEncais TFormTVADetailEncais::Selection() const {
  TSelectionDetailEncais s;
  s.Cote = RadioDeductible->isChecked() ? TColDed::cdDeductible : TColDed::cdCollectee;
  int32_t annee = 0, mois = 0;
  if (LireZoneMoisAnneeEditionTVA(*MaskEditMoisAnneeDeb, annee, mois)) s.Debut = annee * 100 + mois;
  if (LireZoneMoisAnneeEditionTVA(*MaskEditMoisAnneeFin, annee, mois)) s.Fin = annee * 100 + mois;
  s.JournalDebut = EditDebJNL->text().toStdString();
  s.JournalFin = EditFinJNL->text().toStdString();
  return s;
}

std::string TFormTVADetailEncais::PeriodeTexte() const {
  int32_t annee = 0, mois = 0;
  // A start field that does not hold a month gives an empty header line rather than a "Du ... au
  // ..." with holes in it.
  if (!LireZoneMoisAnneeEditionTVA(*MaskEditMoisAnneeDeb, annee, mois)) return std::string();
  return "Du " + MaskEditMoisAnneeDeb->text().toStdString() + " au " + MaskEditMoisAnneeFin->text().toStdString();
}

// The detail, the month-end totals, or both as one document; the print button prints the detail only.
void TFormTVADetailEncais::Apercu() {
  // Taken once, so that both reports cover the same selection and show the same period.
  const TSelectionDetailEncais s = Selection();
  const std::string periode = PeriodeTexte();
  // Holds pointers to reports owned by the window's own members, which outlive this local.
  TMultiQuickRep multi;
  // With neither box ticked only the detail is read; with CheckBoxTotFinMois only the totals; with
  // CheckBoxEditionIntegral the detail, then the totals, in that order in the document. A report
  // without rows is simply not added, so the other can still be shown alone.
  if (!CheckBoxTotFinMois->isChecked() && FEdition.LancerImpression(s, periode))
    multi.ListeQuickReports.push_back(&FEdition.Rapport());
  if ((CheckBoxTotFinMois->isChecked() || CheckBoxEditionIntegral->isChecked()) && FEditionFinMois.LancerImpression(s, periode))
    multi.ListeQuickReports.push_back(&FEditionFinMois.Rapport());
  // Reached with an empty list only when each report asked for had no rows, so the user sees one
  // message and not one per report.
  if (multi.ListeQuickReports.empty()) {
    KelMessageDlg::Afficher("Aucun encaissement saisi sur cette période !", mtInformation, mbOKSeul);
    return;
  }
  multi.Previsualiser();
}

// Loads the detail for the print button. Returning false after the message makes AvantImpression
// cancel the job.
bool TFormTVADetailEncais::Lancer() {
  if (FEdition.LancerImpression(Selection(), PeriodeTexte())) return true;
  KelMessageDlg::Afficher("Aucun encaissement saisi sur cette période !", mtInformation, mbOKSeul);
  return false;
}

}  // namespace kel
