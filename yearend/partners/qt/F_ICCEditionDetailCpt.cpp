// The movement print of the current-account interest (see F_ICCEditionDetailCpt.h).
#include "yearend/partners/qt/F_ICCEditionDetailCpt.h"

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"

namespace kel {

namespace {

// Prints the movements of each account with its totals and notes, walking a flat list of (account,
// movement) pairs. Charger reads the accounts and builds the pairs; the bands set up by the
// constructor fetch their values through FRang while printing. The detail band records its account
// in FCompteImprime, from which the totals and the notes are taken once FRang has moved on.
constexpr double LargeurPageMvts = 190;

std::string MtSansZero(Currency C) { return KELFormater::Nombre(C, ktcMonnetaireSansZero); }

}  // namespace

TFormICCEditionDetailCpt::TFormICCEditionDetailCpt(QWidget* Parent)
    : TEditionICC(Parent, "FormICCEditionDetailCpt", "Edition des détails de comptes", "QuickRepDetailMvts") {
  // Advances first and tests afterwards, so the initial -1 becomes pair 0 and the call that
  // reaches FRangs.size() ends the report.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRang;
    Encore = FRang < static_cast<int>(FRangs.size());
  };
  // Puts the rank back before the first pair so that the same form can be run again.
  FRapport.BeforePrint = [this](TQuickRep&) { FRang = -1; };
  // Needed by the group expression, the one lambda here prepared for a rank outside the list.
  const auto valide = [this] { return FRang >= 0 && FRang < static_cast<int>(FRangs.size()); };
  const auto compte = [this]() -> const TCompteMouvementsICC& { return FComptes[FRangs[static_cast<size_t>(FRang)].first]; };
  const auto mvt = [this, compte]() -> const TMouvementEditionICC& {
    return compte().Mouvements[FRangs[static_cast<size_t>(FRang)].second];
  };
  const auto imprime = [this]() -> const TCompteMouvementsICC& { return FComptes[FCompteImprime]; };

  auto& entete = AjouterEnteteICC("Edition des mouvements", "Edition des mouvements", 30, 17);
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
    TAlignementTexte Alignement;
  } colonnes[] = {{"Date", "Date opération", 0, 24, taGauche},
                  {"Lib", "Libellé de l'écriture", 26, 70, taGauche},
                  {"Deb", "Débit", 98, 30, taDroite},
                  {"Cre", "Crédit", 130, 30, taDroite},
                  {"Solde", "Solde", 162, 28, taDroite}};
  for (const auto& c : colonnes)
    qr::Libelle(entete, (std::string("QRLabel") + c.Nom).c_str(), c.Texte, c.Gauche, 25, c.Largeur, c.Alignement, 8, fsGras);

  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  groupe.Height = 7;
  // The group breaks when the account code changes. No new page is forced, so accounts follow one
  // another on the same page.
  groupe.Expression = [compte, valide] { return valide() ? compte().Compte : std::string(); };
  qr::Expression(
      groupe, "QRExprCompte", [compte] { return compte().Compte + "  " + compte().Intitule; }, 0, 1, 140, taGauche, fsGras);
  qr::Expression(
      groupe, "QRExprTaux", [compte] { return "Taux " + MtSansZero(compte().Taux); }, 140, 1, 50, taDroite, fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // Remembered for the footer and the notes: after the last movement of the last account FRang
  // equals FRangs.size(), and reading the account through it would run off the vector.
  detail.BeforePrint = [this](TQRCustomBand&, bool&) { FCompteImprime = FRangs[static_cast<size_t>(FRang)].first; };
  qr::Expression(
      detail, "QRExprDate", [mvt] { return DateToStr(mvt().Date); }, 0, 0.5, 24);
  qr::Expression(
      detail, "QRExprLib", [mvt] { return mvt().Libelle; }, 26, 0.5, 70);
  qr::Expression(
      detail, "QRExprDeb", [mvt] { return MtSansZero(mvt().Debit); }, 98, 0.5, 30, taDroite);
  qr::Expression(
      detail, "QRExprCre", [mvt] { return MtSansZero(mvt().Credit); }, 130, 0.5, 30, taDroite);
  qr::Expression(
      detail, "QRExprSolde", [mvt] { return KELFormater::Nombre(mvt().Solde, ktcMonnetaire); }, 162, 0.5, 28, taDroite);

  auto& pied = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandTotaux");
  // Ties the totals to the group, so they print when the account changes and after the last one.
  groupe.FooterBand = &pied;
  pied.Height = 8;
  qr::Libelle(pied, "QRLabelTotaux", "Totaux", 26, 1, 40, taGauche, 8, fsGras);
  qr::Expression(
      pied, "QRExprCumDeb", [imprime] { return MtSansZero(imprime().CumDeb); }, 98, 1, 30, taDroite, fsGras);
  qr::Expression(
      pied, "QRExprCumCre", [imprime] { return MtSansZero(imprime().CumCre); }, 130, 1, 30, taDroite, fsGras);
  qr::Expression(
      pied, "QRExprSoldeTotal", [imprime] { return KELFormater::Nombre(imprime().Solde, ktcMonnetaire); }, 162, 1, 28, taDroite,
      fsGras);
  // The account's notes print only when it has some, each on a line of its own after a line break; the band
  // grows with them.
  auto& notes = FRapport.AjouterEnfant(pied, "QRChildNotes");
  notes.Height = 5;
  // Tests the printed account rather than the current pair, for the same reason as the totals:
  // this child follows the footer.
  notes.BeforePrint = [imprime](TQRCustomBand&, bool& Imprimer) { Imprimer = !imprime().Notes.empty(); };
  auto& memo = qr::Expression(
      notes, "QRMemoNoteCptRegul",
      [imprime] {
        // The break comes before each note, so "A" and "B" give "\nA\nB": an empty first line sets
        // the notes apart from the totals.
        std::string t;
        for (const std::string& n : imprime().Notes) t += "\n" + n;
        return t;
      },
      0, 0.5, LargeurPageMvts);
  // Wrapping makes a note wider than the page continue on further lines, and stretching gives
  // those lines room beyond the band's initial height of 5.
  memo.WordWrap = true;
  memo.AutoStretch = true;

  AjouterPiedAssocies(FRapport, "QRBandPied", 80, LargeurPageMvts);
  DefinirQuickRep(FRapport);
}

TFormICCEditionDetailCpt::~TFormICCEditionDetailCpt() = default;

// Success is judged on the pairs, not on the accounts: an account without movements adds no pair,
// so neither its heading nor its totals or notes print, and a list made only of such accounts
// gives false.
bool TFormICCEditionDetailCpt::Charger() {
  FComptes = ComptesEditionMouvementsICC(ConnexionCollaborateur().AccesClientComptaEntWeb());
  // The old pairs index the previous FComptes and have to go before the new ones are added.
  FRangs.clear();
  for (size_t c = 0; c < FComptes.size(); ++c)
    for (size_t m = 0; m < FComptes[c].Mouvements.size(); ++m) FRangs.emplace_back(c, m);
  return !FRangs.empty();
}

}  // namespace kel
