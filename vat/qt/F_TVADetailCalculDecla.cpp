// The print of the gross and deductible VAT computation (see F_TVADetailCalculDecla.h).
#include "vat/qt/F_TVADetailCalculDecla.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <tuple>
#include <string>
#include <utility>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Prints the gross and deductible VAT computation, return by return, and runs the window that
// selects the period. VerifierPeriode reads the returns and hands them to the print form with
// Preparer, which must happen before the report runs. The report then steps through FDeclarations
// with FIndex and computes each return into FCalcul. Construire sets up the bands once; their
// expressions, visibility tests and row counts read FCalcul at print time, so they follow the
// current return without being rebuilt.
std::string MontantBrute(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }
std::string MontantBruteSansCts(Currency M) { return KELFormater::Nombre(M, ktcMonnetaireSansCts); }

std::string DesignationTVABrute(const std::string& Operation) {
  // On a CA3 dossier the operation is converted to its form line before the label is looked up;
  // for the other types the operation is used as it is.
  const bool ca3 = TypeTVADossier() == TTypeTVA::ttvaCA3;
  return LibelleLigneCerfa(1, ca3 ? ConvertirLigneCA3(Operation) : Operation);
}

// The column titles of a detail section, from a left edge and widths.
void TitresColonnes(TQRCustomBand& Bande, double Haut, const std::vector<std::pair<const char*, double>>& Colonnes,
                    size_t PremierMontant) {
  double gauche = 0;
  for (size_t i = 0; i < Colonnes.size(); ++i) {
    // Each title is one unit narrower than its column, which leaves a gap before the next. With
    // widths 55, 13 and 17, the titles start at 0, 55 and 68 and are 54, 12 and 16 wide. Columns
    // from PremierMontant on are right-aligned over their amounts.
    LibelleEditionTVA(Bande, std::string("QRLabelColonne") + std::to_string(i), gauche, Haut, Colonnes[i].second - 1,
                      i >= PremierMontant ? taDroite : taGauche, true)
        .Caption = Colonnes[i].first;
    gauche += Colonnes[i].second;
  }
}

const std::vector<std::pair<const char*, double>> ColonnesDus(bool Report) {
  // The order must match the texts in ConstruireDus, which are paired with these columns by index.
  // The widths add up to 190, the full width used by the titles: 55 + 13 + 6 × 17 + 20.
  return {{"Désignation", 55}, {"Code TVA", 13}, {Report ? "Créa. Clt" : "Créance Clt", 17}, {"Créa. dout.", 17},
          {"Eff. à rec.", 17}, {"Esc non éch", 17}, {"Autres", 17},  {"Avces clt.", 17}, {"Total TVA", 20}};
}

const std::vector<std::pair<const char*, double>> ColonnesCorrections() {
  // The widths add up to 190, and the first four to 130, the left edge that the totals in
  // ConstruireCorrections use as a fixed number. Change both together.
  return {{"Désignation", 50}, {"Code TVA", 15}, {"Type", 15}, {"Libellé", 50}, {"TTC", 20}, {"Base HT", 20}, {"TVA", 20}};
}

}  // namespace

// A line of the two blocks: its label, its sign and its three amounts, shown when Visible says so.
struct TFormEditionTVABrute::TLigneBloc {
  // These point to elements created on the band; the destructor deletes the TLigneBloc, not what
  // it points to. A single element marks a heading, which gets more space below it.
  std::vector<TQRPrintable*> Elements;
  // When empty, the line is shown for every return.
  std::function<bool()> Visible;
};

TFormEditionTVABrute::TFormEditionTVABrute(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionTVABrute");
  setWindowTitle("Edition TVA brute");
  FctCode = "RTVA";
  GestionMilliard = true;
  // The report must be fully built before it is handed to the base class on the next line.
  Construire();
  DefinirQuickRep(QuickRepTVABrute);
}

TFormEditionTVABrute::~TFormEditionTVABrute() {
  for (TLigneBloc* l : FLignesBloc) delete l;
}

void TFormEditionTVABrute::Construire() {
  TQuickRep& r = QuickRepTVABrute;
  r.Name = "QuickRepTVABrute";
  r.ReportTitle = "Edition TVA brute";
  // Without any return, nothing is printed.
  r.PrintIfEmpty = false;
  r.BeforePrint = [this](TQuickRep&) {
    // Starting again from -1 lets the same prepared list be previewed and then printed, each run
    // beginning at the first return.
    FIndex = -1;
    LibellesDossierEditionTVA(*FDossier, *FCabinet);
  };
  // Each return is computed once, when its page starts.
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FIndex;
    // The index moves before the test: with two returns the calls give 0, 1, then 2, which ends
    // the report. FCalcul is left on the last return.
    Encore = static_cast<size_t>(FIndex) < FDeclarations.size();
    if (Encore) FCalcul = CalculerTVABrute(FDeclarations[static_cast<size_t>(FIndex)]);
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  entete.Height = 30;
  LibelleEditionTVA(entete, "QRLabelTitre", 0, 2, 190, taCentre, true).Caption =
      "Edition du calcul TVA brute et TVA déductible";
  FDossier = &LibelleEditionTVA(entete, "QRLabelDossier", 0, 9, 190, taGauche, false);
  auto& mois = ExpressionEditionTVA(entete, "QRExprMois", 0, 16, 60, taGauche, true);
  // The page header prints before the first return is read.
  mois.Expression = [this] {
    if (FDeclarations.empty()) return std::string();
    // The index is clamped at both ends. At -1, before the first read, it gives the first return;
    // once it has moved past the end, for example 2 for two returns, it gives the last one.
    const TDeclarationTVABrute& d = FDeclarations[std::min(static_cast<size_t>(std::max(FIndex, 0L)), FDeclarations.size() - 1)];
    return Format("%.2d/%.4d", d.Mois, d.Annee);
  };
  // These three titles repeat the left edges and widths given to the montant calls in
  // ConstruireBloc (95/30, 127/30, 159/31), so they must move together.
  LibelleEditionTVA(entete, "QRLabelTTC", 95, 24, 30, taDroite, true).Caption = "TTC";
  LibelleEditionTVA(entete, "QRLabelHT", 127, 24, 30, taDroite, true).Caption = "HT";
  LibelleEditionTVA(entete, "QRLabelTVA", 159, 24, 31, taDroite, true).Caption = "TVA";

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  PiedEditionTVA(pied, FCabinet);

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandTVABrute");
  // Each return starts on a new page.
  detail.ForceNewPage = true;
  ConstruireBloc(detail);
  ConstruireDus(true);
  ConstruireDus(false);
  ConstruireCorrections(true);
  ConstruireCorrections(false);
}

// Creates all possible lines once, in printing order and at height 0. Their real position and
// visibility are decided in the band's BeforePrint, since they depend on the return being printed.
void TFormEditionTVABrute::ConstruireBloc(TQRCustomBand& Bande) {
  const auto titre = [&](const char* Nom, const char* Texte, std::function<bool()> Visible = nullptr) {
    auto* l = new TLigneBloc;
    auto& t = LibelleEditionTVA(Bande, Nom, 0, 0, 90, taGauche, true);
    t.Caption = Texte;
    l->Elements = {&t};
    l->Visible = std::move(Visible);
    FLignesBloc.push_back(l);
  };
  // Montants is a pointer to a member, so the line names which TTC, HT and VAT triple of the
  // computation it prints, not a value.
  const auto ligne = [&](const char* Nom, const char* Texte, const char* Signe, TMontantsTVABrute TCalculTVABrute::*Montants,
                         bool SansCentimes, std::function<bool()> Visible = nullptr) {
    auto* l = new TLigneBloc;
    auto& t = LibelleEditionTVA(Bande, std::string("QRLabel") + Nom, 4, 0, 78, taGauche, false);
    t.Caption = Texte;
    auto& s = LibelleEditionTVA(Bande, std::string("QRLabelSigne") + Nom, 82, 0, 8, taCentre, false);
    s.Caption = Signe;
    l->Elements = {&t, &s};
    const auto montant = [&, Montants, SansCentimes](const char* Colonne, double Gauche, double Largeur,
                                                      Currency TMontantsTVABrute::*Champ) {
      auto& e = ExpressionEditionTVA(Bande, std::string("QRExpr") + Colonne + Nom, Gauche, 0, Largeur, taDroite, false);
      // The member pointers and the flag are captured by value because they are parameters, gone
      // by the time the report prints. Only FCalcul is read live, through this.
      e.Expression = [this, Montants, SansCentimes, Champ] {
        const Currency m = (FCalcul.*Montants).*Champ;
        return SansCentimes ? MontantBruteSansCts(m) : MontantBrute(m);
      };
      e.OnPrint = [this](TQRCustomLabel& Sender, std::string& Valeur) { AjusterMontantMilliard(Sender, Valeur); };
      l->Elements.push_back(&e);
    };
    montant("TTC", 95, 30, &TMontantsTVABrute::TTC);
    montant("HT", 127, 30, &TMontantsTVABrute::HT);
    montant("TVA", 159, 31, &TMontantsTVABrute::TVA);
    l->Visible = std::move(Visible);
    FLignesBloc.push_back(l);
  };
  // The two tests are opposites, so a return prints either the single turnover line or the debits
  // and receipts pair, never both. SaisieDec does the same for the suppliers below.
  const auto enLigne = [this] { return !FCalcul.Declaration.SaisieEnc; };
  const auto aPart = [this] { return FCalcul.Declaration.SaisieEnc; };
  const auto fournEnLigne = [this] { return !FCalcul.Declaration.SaisieDec; };
  const auto fournAPart = [this] { return FCalcul.Declaration.SaisieDec; };
  titre("QRLabelTVABrute", "TVA Brute");
  titre("QRLabelExercicePrecedent", "Exercice précédent");
  ligne("ReportDus", "Dus client encaissement", "+", &TCalculTVABrute::ReportDus, false);
  ligne("ReportCorrections", "Corrections (hors réguls)", "+", &TCalculTVABrute::ReportCorrections, false);
  ligne("CA", "Chiffre d'affaires", "+", &TCalculTVABrute::ChiffreAffaires, false, enLigne);
  ligne("CADebits", "Chiffre d'affaires / débits", "+", &TCalculTVABrute::ChiffreAffairesDebits, false, aPart);
  ligne("CAEncaissements", "Chiffre d'affaires / encaissements", "+", &TCalculTVABrute::ChiffreAffairesEncaissements,
        false, aPart);
  titre("QRLabelFinMois", "Fin mois en cours");
  ligne("DusClients", "Dus clients", "-", &TCalculTVABrute::DusClients, false);
  ligne("CumulCorrections", "Cumul des corrections", "+", &TCalculTVABrute::CumulCorrections, false);
  ligne("Total", "Total", "=", &TCalculTVABrute::Total, false);
  // Only this line and the next print without centimes; the matching lines of the deductible part
  // keep them.
  ligne("DejaDeclare", "Déjà déclaré", "-", &TCalculTVABrute::DejaDeclare, true);
  ligne("ADeclarer", "A déclarer", "=", &TCalculTVABrute::ADeclarer, true);
  titre("QRLabelTVADeductible", "TVA Deductible");
  ligne("Fournisseurs", "Fournisseurs", "+", &TCalculTVABrute::Fournisseurs, false, fournEnLigne);
  ligne("FournDebits", "Fournisseurs / débits", "+", &TCalculTVABrute::FournisseursDebits, false, fournAPart);
  ligne("FournEncaissements", "Fournisseurs / encaissements", "+", &TCalculTVABrute::FournisseursEncaissements, false,
        fournAPart);
  ligne("TotalDed", "Total", "=", &TCalculTVABrute::TotalDeductible, false);
  ligne("DejaDeclareDed", "Déjà déclaré", "-", &TCalculTVABrute::DejaDeclareDeductible, false);
  ligne("ADeclarerDed", "A déclarer", "=", &TCalculTVABrute::ADeclarerDeductible, false);
  // The lines hidden for this return leave no gap.
  Bande.BeforePrint = [this](TQRCustomBand& Sender, bool&) {
    // Each visible line pushes the next one down, by 7 after a heading and 5 after an amount line.
    // With SaisieEnc false, the headings stand at 2 and 9, the next three lines at 16, 21 and 26,
    // the two split lines are disabled, and "Fin mois en cours" takes 31.
    double haut = 2;
    for (TLigneBloc* l : FLignesBloc) {
      const bool visible = !l->Visible || l->Visible();
      for (TQRPrintable* e : l->Elements) {
        // Set both ways, since a line hidden for one return may be needed for the next.
        e->Enabled = visible;
        e->Top = haut;
      }
      if (visible) haut += l->Elements.size() == 1 ? 7 : 5;
    }
    // The band's height follows the visible lines: 94 when neither turnover nor suppliers are
    // split, and 5 more for each split.
    Sender.Height = haut + 4;
  };
}

// Builds one dues section: the previous year's carry-over when Report is true, otherwise the
// current month. The suffix keeps the element names of the two sections distinct.
void TFormEditionTVABrute::ConstruireDus(bool Report) {
  const std::string suffixe = Report ? "Report" : "";
  // Returns a reference found at each call, because the vectors of FCalcul are replaced with every
  // return. A reference taken once while building would not follow the choice of section and
  // return in this way.
  const auto lignes = [this, Report]() -> const std::vector<TDuClientTVA>& { return Report ? FCalcul.DusReport : FCalcul.Dus; };
  TQuickRep& r = QuickRepTVABrute;
  auto& sous = r.AjouterBande<TQRSubDetail>(TQRBandType::rbSubDetail, "QRSubDetailDus" + suffixe);
  sous.Height = 5;
  sous.PrintIfEmpty = false;
  sous.OnNeedData = [lignes](TQRSubDetail& Sender, bool& Encore) {
    // When this runs, RecordNumber still counts the rows already printed: with two rows it is 0,
    // 1, then 2, which stops the section. During printing it is the current row counted from 1,
    // hence the -1 in du.
    Encore = static_cast<size_t>(Sender.RecordNumber()) < lignes().size();
  };
  const auto du = [lignes, &sous]() -> const TDuClientTVA& { return lignes()[static_cast<size_t>(sous.RecordNumber() - 1)]; };
  auto& groupe = r.AjouterBande(TQRBandType::rbGroupHeader, "QRGroupDus" + suffixe);
  groupe.Height = 16;
  sous.HeaderBand = &groupe;
  auto& titre = ExpressionEditionTVA(groupe, "QRExprTitreDus" + suffixe, 0, 3, 190, taGauche, true);
  // When a carry-over section precedes this one, the short title is enough, as the full heading
  // stands above it. Otherwise this section has to carry the full heading itself.
  titre.Expression = [this, Report] {
    if (Report) return std::string("DUS CLIENTS TTC Report exercice précèdent");
    return std::string(FCalcul.DusReport.empty() ? "DUS CLIENTS TTC - Fin de mois en cours" : "Fin de mois en cours");
  };
  TitresColonnes(groupe, 10, ColonnesDus(Report), 2);

  // One text per column, in the order of ColonnesDus. The loop below runs over this list and
  // indexes the columns with it, so a text without a column would read past the end.
  const std::vector<std::function<std::string(const TDuClientTVA&)>> textes = {
      [](const TDuClientTVA& d) { return DesignationTVABrute(d.Operation); },
      [](const TDuClientTVA& d) { return d.CodeTVA; },
      [](const TDuClientTVA& d) { return MontantBrute(d.Creance); },
      [](const TDuClientTVA& d) { return MontantBrute(d.CreanceDouteuse); },
      [](const TDuClientTVA& d) { return MontantBrute(d.EffetARecevoir); },
      [](const TDuClientTVA& d) { return MontantBrute(d.EscompteNonEchu); },
      [](const TDuClientTVA& d) { return MontantBrute(d.Autres); },
      [](const TDuClientTVA& d) { return MontantBrute(d.AvanceClient); },
      [](const TDuClientTVA& d) { return MontantBrute(d.TVA()); }};
  const auto colonnes = ColonnesDus(Report);
  double gauche = 0;
  for (size_t i = 0; i < textes.size(); ++i) {
    auto& e = ExpressionEditionTVA(sous, "QRExprDus" + suffixe + std::to_string(i), gauche, 0, colonnes[i].second - 1,
                                   i >= 2 ? taDroite : taGauche, false);
    // The function is copied into the expression because textes is local and no longer exists when
    // the report prints.
    e.Expression = [du, t = textes[i]] { return t(du()); };
    gauche += colonnes[i].second;
  }

  auto& bas = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandBasGroupDus" + suffixe);
  bas.Height = 13;
  sous.FooterBand = &bas;
  LibelleEditionTVA(bas, "QRLabelTotauxDus" + suffixe, 0, 1, 67, taGauche, true).Caption = "Totaux TTC";
  // Only the stored amounts are listed. The VAT is computed by a method, so a member pointer can't
  // reach it and it gets its own sum below.
  const std::vector<Currency TDuClientTVA::*> champs = {&TDuClientTVA::Creance,         &TDuClientTVA::CreanceDouteuse,
                                                        &TDuClientTVA::EffetARecevoir,  &TDuClientTVA::EscompteNonEchu,
                                                        &TDuClientTVA::Autres,          &TDuClientTVA::AvanceClient};
  // Starts under the first amount column, at 55 + 13 = 68. After six columns of 17 it reaches 170,
  // the left edge of the VAT column, which the two fields after the loop reuse.
  gauche = colonnes[0].second + colonnes[1].second;
  for (size_t i = 0; i < champs.size(); ++i) {
    auto& e = ExpressionEditionTVA(bas, "QRExprTotDus" + suffixe + std::to_string(i), gauche, 1, colonnes[i + 2].second - 1,
                                   taDroite, true);
    // Totals are summed from the rows at print time, so there is no running sum to reset between
    // returns.
    e.Expression = [lignes, c = champs[i]] {
      Currency t;
      for (const TDuClientTVA& d : lignes()) t += d.*c;
      return MontantBrute(t);
    };
    gauche += colonnes[i + 2].second;
  }
  const auto totalTVA = [lignes] {
    Currency t;
    for (const TDuClientTVA& d : lignes()) t += d.TVA();
    return t;
  };
  auto& tva = ExpressionEditionTVA(bas, "QRExprTotTVADus" + suffixe, gauche, 1, 20, taDroite, true);
  tva.Expression = [totalTVA] { return MontantBrute(totalTVA()); };
  // Only the caption depends on the section; the amount is worked out the same way in both.
  LibelleEditionTVA(bas, "QRLabelTotalHTDus" + suffixe, 0, 7, 67, taGauche, true).Caption =
      Report ? "Total HT - TVA" : "Total général";
  auto& ht = ExpressionEditionTVA(bas, "QRExprTotalHTDus" + suffixe, gauche, 7, 20, taDroite, true);
  // The receivables less the advances, less their VAT.
  ht.Expression = [lignes, totalTVA] {
    // For example, balances adding up to 1 200 with 200 of VAT print 1 000.
    Currency t;
    for (const TDuClientTVA& d : lignes()) t += d.Solde();
    return MontantBrute(t - totalTVA());
  };
}

// Follows the same scheme as ConstruireDus, with rows looked up at print time and the same row
// numbering, but its footer has two total lines, the second restricted to the regularisations.
void TFormEditionTVABrute::ConstruireCorrections(bool Report) {
  const std::string suffixe = Report ? "Report" : "";
  const auto lignes = [this, Report]() -> const std::vector<TCorrectionTVA>& {
    return Report ? FCalcul.CorrectionsReport : FCalcul.Corrections;
  };
  TQuickRep& r = QuickRepTVABrute;
  auto& sous = r.AjouterBande<TQRSubDetail>(TQRBandType::rbSubDetail, "QRSubDetailCorrection" + suffixe);
  sous.Height = 5;
  sous.PrintIfEmpty = false;
  sous.OnNeedData = [lignes](TQRSubDetail& Sender, bool& Encore) {
    Encore = static_cast<size_t>(Sender.RecordNumber()) < lignes().size();
  };
  const auto correction = [lignes, &sous]() -> const TCorrectionTVA& {
    return lignes()[static_cast<size_t>(sous.RecordNumber() - 1)];
  };
  auto& groupe = r.AjouterBande(TQRBandType::rbGroupHeader, "QRGroupCorrection" + suffixe);
  groupe.Height = 16;
  sous.HeaderBand = &groupe;
  auto& titre = ExpressionEditionTVA(groupe, "QRExprTitreCorrection" + suffixe, 0, 3, 190, taGauche, true);
  titre.Expression = [this, Report] {
    if (Report) return std::string("CORRECTION HT Report exercice précèdent");
    return std::string(FCalcul.CorrectionsReport.empty() ? "CORRECTION HT - Fin de mois en cours" : "Fin de mois en cours");
  };
  // Amounts start at index 4 here, not 2, because the type and the wording are text columns. The
  // alignment test in the row loop below uses the same 4.
  TitresColonnes(groupe, 10, ColonnesCorrections(), 4);

  // In the order of ColonnesCorrections, paired by index.
  const std::vector<std::function<std::string(const TCorrectionTVA&)>> textes = {
      [](const TCorrectionTVA& c) { return DesignationTVABrute(c.Operation); },
      [](const TCorrectionTVA& c) { return c.CodeTVA; },
      [](const TCorrectionTVA& c) { return c.Type; },
      [](const TCorrectionTVA& c) { return c.Libelle; },
      [](const TCorrectionTVA& c) { return MontantBrute(c.TTC); },
      [](const TCorrectionTVA& c) { return MontantBrute(c.MontantHT); },
      [](const TCorrectionTVA& c) { return MontantBrute(c.TVA()); }};
  const auto colonnes = ColonnesCorrections();
  double gauche = 0;
  for (size_t i = 0; i < textes.size(); ++i) {
    auto& e = ExpressionEditionTVA(sous, "QRExprCorrection" + suffixe + std::to_string(i), gauche, 0, colonnes[i].second - 1,
                                   i >= 4 ? taDroite : taGauche, false);
    e.Expression = [correction, t = textes[i]] { return t(correction()); };
    gauche += colonnes[i].second;
  }

  auto& bas = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandBasGroupCorrection" + suffixe);
  bas.Height = 13;
  sous.FooterBand = &bas;
  const auto totaux = [&](const char* Nom, double Haut, const char* Texte, bool Regularisations) {
    LibelleEditionTVA(bas, std::string("QRLabel") + Nom + suffixe, 0, Haut, 60, taGauche, true).Caption = Texte;
    const std::vector<std::function<Currency(const TCorrectionTVA&)>> montants = {
        [](const TCorrectionTVA& c) { return c.TTC; }, [](const TCorrectionTVA& c) { return c.MontantHT; },
        [](const TCorrectionTVA& c) { return c.TVA(); }};
    // Left edge of the TTC column: 50 + 15 + 15 + 50. The step of 20 matches the three amount
    // columns.
    double g = 130;
    for (size_t i = 0; i < montants.size(); ++i) {
      auto& e = ExpressionEditionTVA(bas, std::string("QRExpr") + Nom + suffixe + std::to_string(i), g, Haut, 19, taDroite, true);
      // Everything the sum needs is copied in, since the locals of this builder are gone when the
      // footer prints.
      e.Expression = [lignes, m = montants[i], Regularisations] {
        Currency t;
        // Without the flag every correction counts; with it, only the regularisations. For
        // corrections of 100 and 40 where only the second is a regularisation, the footer prints
        // 140, then 40.
        for (const TCorrectionTVA& c : lignes())
          if (!Regularisations || c.Regularisation()) t += m(c);
        return MontantBrute(t);
      };
      g += 20;
    }
  };
  totaux("TotauxCorrection", 1, Report ? "Totaux HT" : "Totaux", false);
  // This amount is already included in the line above and must not be added to it.
  totaux("DontRegul", 7, "Dont régularisations", true);
}

void TFormEditionTVABrute::Preparer(std::vector<TDeclarationTVABrute> Declarations) {
  // The list is moved in and replaces the previous one. Nothing is computed yet: each return is
  // worked out when the report reaches it.
  FDeclarations = std::move(Declarations);
  FIndex = -1;
}

// ---- Selection window ---------------------------------------------------------------------------------------------

TFormTVADetailCalculDecla::TFormTVADetailCalculDecla(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTVADetailCalculDecla");
  setWindowTitle(QString::fromUtf8("Calcul déclaration TVA brute/déductible"));
  QGroupBox* periode = PeriodeMoisAnneeEditionTVA(this, MaskEditMoisAnneeDeb, MaskEditMoisAnneeFin);
  BoutonsDetailEditionTVA(this, "&Imprimer", BoutonImprimer, BitBtnApercu, BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(periode);
  principal->addLayout(BarreBoutonsEditionTVA({BoutonImprimer, BitBtnApercu, BitBtnFermer}));

  connect(BitBtnApercu, &QPushButton::clicked, this, [this] {
    // On failure the window stays open, so the user can correct the period. On success the returns
    // are already loaded into FEdition, which the preview depends on.
    if (!VerifierPeriode()) return;
    FEdition.PrevisualiserModal();
    // The window closes with mrOk once the preview is closed, whether or not anything was printed
    // from it.
    done(mrOk);
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The button keeps a pointer to the report of FEdition, which is a member of this window.
  BoutonImprimer->QuickReport = &FEdition.Rapport();
  // The check is also what loads the returns, so the print button must go through it just like the
  // preview. A false result is passed on through Imprimer.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { Imprimer = VerifierPeriode(); };
  BoutonImprimer->ApresImpression = [this](TBoutonImprimer&) { done(mrOk); };
  ApresCreation();
}

TFormTVADetailCalculDecla::~TFormTVADetailCalculDecla() = default;

bool TFormTVADetailCalculDecla::eventFilter(QObject* Objet, QEvent* Evenement) {
  // The period fields get the event first; the base class filter sees it only when they have not
  // handled it.
  return EntreePeriodeEditionTVA(Objet, Evenement, MaskEditMoisAnneeDeb, MaskEditMoisAnneeFin, BitBtnApercu) ||
         TFicheBDD::eventFilter(Objet, Evenement);
}

void TFormTVADetailCalculDecla::ProposerPeriode(int32_t Annee, int32_t Mois) {
  MoisPeriodeEditionTVA(*MaskEditMoisAnneeDeb, *MaskEditMoisAnneeFin, Annee, Mois);
}

void TFormTVADetailCalculDecla::AfficherFeuille(int32_t Annee, int32_t Mois) {
  // The period is filled in before the modal window opens and remains editable there.
  ProposerPeriode(Annee, Mois);
  ExecuterModal(*this);
}

// Returns true only after the returns have been read and handed to the print form. When it returns
// false, FEdition keeps what it held before.
bool TFormTVADetailCalculDecla::VerifierPeriode() {
  int32_t debut = 0, fin = 0;
  if (!VerifierPeriodeEditionTVA(*MaskEditMoisAnneeDeb, *MaskEditMoisAnneeFin, debut, fin)) return false;
  // The bounds come back as year × 100 + month, so 202403 is split into 2024 and 3.
  std::vector<TDeclarationTVABrute> declarations = LireDeclarationsTVABrute(debut / 100, debut % 100, fin / 100, fin % 100);
  // A valid period may still contain no return; the user is told here, and the print form isn't
  // touched.
  if (declarations.empty()) {
    KelMessageDlg::Afficher("Aucune déclaration n'a été générée !", mtWarning, mbOKSeul);
    return false;
  }
  FEdition.Preparer(std::move(declarations));
  return true;
}

}  // namespace kel
