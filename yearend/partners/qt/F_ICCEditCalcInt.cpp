// The interest calculation print (see F_ICCEditCalcInt.h).
#include "yearend/partners/qt/F_ICCEditCalcInt.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "yearend/partners/interest/ICCGeneration.h"

namespace kel {

namespace {

// Prints the interest calculation from a flat list of (account, line) pairs. Charger loads the
// accounts into FComptes and flattens their lines into FRangs; the constructor only lays out the
// bands, whose lambdas read the figures when the report prints. OnNeedData moves FRang from pair
// to pair, the detail band notes its account in FCompteImprime, and the footer reads that account
// rather than the current pair. Charger therefore has to succeed before printing, since the
// lambdas index both vectors without a bounds check.
constexpr double LargeurPage = 190;

std::string Mt(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
std::string MtSansCts(Currency C) { return KELFormater::Nombre(C, ktcMonnetaireSansZeroEtCts); }

}  // namespace

TFormICCEditCalcInt::TFormICCEditCalcInt(QWidget* Parent)
    : TEditionICC(Parent, "FormICCEditCalcInt", "Edition du détail des calculs d'intérêts", "QuickRepDetCalcInt") {
  // The rank is advanced before it is tested, which is why it starts at -1: with three pairs the
  // calls give 0, 1 and 2 with Encore true, then 3 with Encore false.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRang;
    Encore = FRang < static_cast<int>(FRangs.size());
  };
  // Rewinds at the start of each run; without it a second run would begin past the last pair and
  // print nothing.
  FRapport.BeforePrint = [this](TQuickRep&) { FRang = -1; };
  // False at -1, before the first read, and at FRangs.size(), after the last one. The group
  // expression tests it and gives an empty string there instead of indexing out of range.
  const auto valide = [this] { return FRang >= 0 && FRang < static_cast<int>(FRangs.size()); };
  // The account of the record being printed; the group footer, which prints once the next record is read, takes
  // the account of the last detail printed.
  const auto compte = [this]() -> const TCompteEditionICC& { return FComptes[FRangs[static_cast<size_t>(FRang)].first]; };
  const auto ligne = [this, compte]() -> const TLigneEditionICC& {
    return compte().Lignes[FRangs[static_cast<size_t>(FRang)].second];
  };
  const auto imprime = [this]() -> const TCompteEditionICC& { return FComptes[FCompteImprime]; };

  auto& entete = AjouterEnteteICC("Calcul des intérêts", "Calcul des Intérêts", 36, 18);
  // Left edges and widths are repeated by the detail expressions below, so a column has to be
  // moved in both places. The last one ends at 152 + 38 = 190, the page width.
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
    TAlignementTexte Alignement;
  } colonnes[] = {{"Date", "Date ", 0, 22, taGauche},
                  {"Lib", "Libellé opération", 24, 76, taGauche},
                  {"Solde", "Solde C/C", 102, 30, taDroite},
                  {"Jours", "Jours", 134, 16, taDroite},
                  {"Nombre", "Nombre", 152, 38, taDroite}};
  for (const auto& c : colonnes)
    qr::Libelle(entete, (std::string("QRLabel") + c.Nom).c_str(), c.Texte, c.Gauche, 30, c.Largeur, c.Alignement, 8, fsGras);

  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  groupe.Height = 7;
  groupe.ForceNewPage = true;
  // A change of account code between two records closes the group, printing the footer, and opens
  // the next one on a new page.
  groupe.Expression = [compte, valide] { return valide() ? compte().Compte : std::string(); };
  qr::Expression(
      groupe, "QRExprCompte", [compte] { return "Compte n° " + compte().Compte + "  " + compte().Intitule; }, 0, 1, 150, taGauche,
      fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // Keeps the account index because FRang has already moved on when the footer prints. If account
  // 0 has three lines, its footer prints with FRang at 3, which is account 1 or the end of the
  // list, while FCompteImprime is still 0.
  detail.BeforePrint = [this](TQRCustomBand&, bool&) { FCompteImprime = FRangs[static_cast<size_t>(FRang)].first; };
  qr::Expression(
      detail, "QRExprDate", [ligne] { return DateToStr(ligne().Date); }, 0, 0.5, 22);
  qr::Expression(
      detail, "QRExprLib", [ligne] { return ligne().Libelle; }, 24, 0.5, 76);
  qr::Expression(
      detail, "QRExprSolde", [ligne] { return Mt(ligne().Solde); }, 102, 0.5, 30, taDroite);
  qr::Expression(
      detail, "QRExprJours", [ligne] { return std::to_string(ligne().NbJ); }, 134, 0.5, 16, taDroite);
  // Rounding touches the printed text only; the footer rounds the stored NombreTot itself and does
  // not add up these rounded lines.
  qr::Expression(
      detail, "QRExprNombre", [ligne] { return MtSansCts(KELFormater::ArrondiMonnetaire(ligne().Nombre)); }, 152, 0.5, 38,
      taDroite);

  auto& pied = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandTotal");
  groupe.FooterBand = &pied;
  pied.Height = 62;
  qr::Libelle(pied, "QRLabelTotal", "Total", 100, 1, 30, taGauche, 8, fsGras);
  qr::Expression(
      pied, "QRExprTotal", [imprime] { return MtSansCts(KELFormater::ArrondiMonnetaire(imprime().NombreTot)); }, 152, 1, 38,
      taDroite, fsGras);
  qr::Libelle(pied, "QRLabelDonnees", "Données de calcul", 0, 9, 80, taGauche, 9, fsGras);
  qr::Libelle(pied, "QRLabelCalcul", "Calcul", 100, 9, 80, taGauche, 9, fsGras);
  qr::Libelle(pied, "QRLabelMoyen", "Solde moyen annuel", 0, 15, 50);
  qr::Expression(
      pied, "QRExprMoyen", [imprime] { return MtSansCts(imprime().SoldeMoyen); }, 50, 15, 40, taDroite);
  qr::Libelle(pied, "QRLabelNbJours", "Nb Jours annuel", 0, 20, 50);
  qr::Expression(
      pied, "QRExprNbJours", [imprime] { return std::to_string(imprime().NbJours); }, 50, 20, 40, taDroite);
  qr::Libelle(pied, "QRLabelTaux", "Taux de calcul", 0, 25, 50);
  qr::Expression(
      pied, "QRExprTaux", [imprime] { return Mt(imprime().Taux); }, 50, 25, 40, taDroite);
  qr::Libelle(pied, "QRLabelTauxMax", "Taux déduct. Max", 0, 30, 50);
  qr::Expression(
      pied, "QRExprTauxMax", [imprime] { return Mt(imprime().TauxMax); }, 50, 30, 40, taDroite);
  qr::Expression(
      pied, "QRLabelInterets", [imprime] { return imprime().AVerser ? "Intérêts à verser" : "Revenus de C.C."; }, 100, 15, 50);
  // The sign is turned together with the label above: -12.50 with AVerser false prints as "Revenus
  // de C.C." 12.50.
  qr::Expression(
      pied, "QRExprInterets", [imprime] { return Mt(imprime().AVerser ? imprime().Interets : -imprime().Interets); }, 150, 15, 40,
      taDroite);
  // The rate-limit part only for interest due to the partner.
  const auto aVerser = [imprime](const std::string& Texte) { return imprime().AVerser ? Texte : std::string(); };
  qr::Expression(
      pied, "QRLabelLimiteTauxMax", [aVerser] { return aVerser("Limite Taux déd. Max"); }, 100, 20, 50);
  qr::Expression(
      pied, "QRExprLimiteTauxMax", [aVerser, imprime] { return aVerser(Mt(imprime().LimiteTauxMax)); }, 150, 20, 40, taDroite);
  // A heading without a figure of its own; the amount to add back prints one row lower, beside its
  // own label.
  qr::Expression(
      pied, "QRLabelNonDed", [aVerser] { return aVerser("Intérêts non déductibles"); }, 100, 25, 50);
  qr::Expression(
      pied, "QRLabelLimiteTaux", [aVerser] { return aVerser("Limite de Taux (à réintégrer)"); }, 100, 30, 50);
  qr::Expression(
      pied, "QRExprLimiteTaux", [aVerser, imprime] { return aVerser(Mt(imprime().LimiteTaux)); }, 150, 30, 40, taDroite);

  AjouterPiedAssocies(FRapport, "QRBandPied", 80, LargeurPage);
  DefinirQuickRep(FRapport);
}

TFormICCEditCalcInt::~TFormICCEditCalcInt() = default;

// FRangs holds indices into FComptes, so both are rebuilt together. An account without lines gets
// no pair and hence no page.
bool TFormICCEditCalcInt::Charger() {
  FComptes = ComptesEditionCalculICC();
  FRangs.clear();
  // Accounts with two lines and one line give (0,0), (0,1), (1,0), which keeps the lines of an
  // account adjacent, as the group break needs.
  for (size_t c = 0; c < FComptes.size(); ++c)
    for (size_t l = 0; l < FComptes[c].Lignes.size(); ++l) FRangs.emplace_back(c, l);
  // Looks at the first account's maximum rate only, and merely warns: the result still depends on
  // there being accounts. The emptiness test comes before front(), which must not be called on an
  // empty vector.
  if (FAfficheMsg && !FComptes.empty() && FComptes.front().TauxMax == Currency())
    KelMessageDlg::Afficher("Taux maximum déductible non renseigné à cette date!", mtWarning, mbOKSeul);
  if (FComptes.empty() && FAfficheMsg) KelMessageDlg::Afficher("Aucune donnée à éditer !", mtInformation, mbOKSeul);
  return !FComptes.empty();
}

}  // namespace kel
