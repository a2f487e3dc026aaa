// The print of the deductible VAT reconciliation (see F_EditionRecupTVAsurBS.h).
#include "vat/qt/F_EditionRecupTVAsurBS.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/SaisieMontant.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/qt/F_TVARecupSurBienServ.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// The rate as its header prints it (two decimals): the theoretical VAT is computed on that.
Currency TauxImprime(Currency Taux) {
  // Rounds half away from zero on the raw integer. Integer division truncates towards zero, so
  // half a step is first added with the sign of the value. If Echelle were 10000, the step would
  // be 100 and a rate of 5.125 (raw 51250) would become 51300, that is 5.13.
  const int64_t b = Taux.Brut(), pas = Currency::Echelle / 100;
  return Currency::DepuisBrut((b + (b < 0 ? -pas / 2 : pas / 2)) / pas * pas);
}

// Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped.
// "Décla" takes 6 bytes and counts as 5.
size_t NbCaracteres(const std::string& Texte) {
  return static_cast<size_t>(std::count_if(Texte.begin(), Texte.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

TFormEditionRecupTVAsurBS::TFormEditionRecupTVAsurBS(QWidget* Parent) : TFicheEditionRapprochementTVA(Parent) {
  setObjectName("FormEditionRecupTVAsurBS");
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(QuickRepRecupBS);
}

TFormEditionRecupTVAsurBS::~TFormEditionRecupTVAsurBS() = default;

// A non-zero amount is printed in every case. A zero is printed only when ZeroSiCode is set and
// the column has a VAT code, so unused columns stay blank. P indexes both the values and the
// headers, so it must stay within 0 to 12.
std::string TFormEditionRecupTVAsurBS::Montant(int P, const TColonnes& Valeurs, bool ZeroSiCode) const {
  const Currency v = Valeurs[static_cast<size_t>(P)];
  if (v == Currency() && (!ZeroSiCode || FColonnes.Entetes[static_cast<size_t>(P)].Code.empty())) return std::string();
  return KELFormater::Nombre(v, ktcMonnetaire);
}

bool TFormEditionRecupTVAsurBS::LancerEdition(TDestinationImpression TypeLancement, TNatureTVA Nature, bool EviterEcrInv) {
  // The previous tab is destroyed before the new one is built. The assignment alone would
  // construct the new one first and have both alive for a moment. The tab is kept as a member
  // because Calculer goes back to its Rapprochement during the print.
  FrameRecupSurBienServ.reset();
  FrameRecupSurBienServ = std::make_unique<TFrameTVARecupSurBienServ>();
  FrameRecupSurBienServ->AfficherFeuille(Nature, EviterEcrInv, false);
  FTVARecupDecla = FrameRecupSurBienServ->Rapprochement.TVARecupereeDeclaree;
  TCadreRapprochementTVA::Patienter("AttenteEdition", "Chargement en cours...", [this] { FrameRecupSurBienServ->Rapprochement.PreparerEdition(); });
  FTitreEdition = Nature == TNatureTVA::ntEncaissement ? "TVA déductible sur les encaissements" : "TVA déductible sur les débits";
  FTypeEdition = Nature;
  ListeCodeTVA = FrameRecupSurBienServ->Rapprochement.CodesTVA;
  // The rows are read once the tab is loaded and the edition prepared. The title, nature, codes
  // and rows must all be set before Montrer, since the report's BeforePrint works from them.
  FLignes = LireLignesEditionRapprochementTVA("TMP_BSE", "TRB_CODE");
  return Montrer(TypeLancement);
}

// Turns the rows into the figures of the bands. It is called from BeforePrint, so it runs again
// for each print and must start from cleared totals.
void TFormEditionRecupTVAsurBS::Calculer() {
  const std::array<bool, NbColonnesRapprochementTVA + 1> donnees = ColonnesAvecDonnees(FLignes);
  // Place maps a data column of the rows to its print column, 0 meaning that it has none. The
  // amounts in FLignes are indexed by data column, while the totals here are indexed by print
  // column.
  FColonnes = AllouerColonnesEditionTVA(ListeCodeTVA, donnees, true);
  TotProd.clear();
  // Without this reset, a second print of the same form would add its amounts to those of the
  // first.
  for (TColonnes* c : {&TotauxBaseHT, &TotBT, &ListeNonReg, &ListeAvanFourn, &ListeEffAPayer, &SoldeTVADed}) *c = TColonnes{};
  for (const TLigne& l : FLignes) {
    // A correction row has no account: it enters the corrected base but no "Total HT" of a group.
    TColonnes* groupe = l.Compte.empty() ? nullptr : &TotProd[l.Type];
    for (int j = 1; j <= NbColonnesRapprochementTVA; ++j) {
      const int p = FColonnes.Place[static_cast<size_t>(j)];
      if (p == 0) continue;
      const size_t k = static_cast<size_t>(p);
      // The group total takes the amount as it stands; the row's sign counts only for the
      // corrected base below. An account row of 1000 and a "-" correction of 200 give a group
      // total of 1000 and a base of 800.
      if (groupe != nullptr) (*groupe)[k] += l.Montants[j], (*groupe)[0] += l.Montants[j];
      if (l.Operation == "-") TotauxBaseHT[k] -= l.Montants[j];
      else TotauxBaseHT[k] += l.Montants[j];
    }
  }
  for (int p = 1; p <= NbColonnesImprTVA; ++p) {
    const size_t k = static_cast<size_t>(p);
    // The rate as printed: a "0,00 %" column has no theoretical VAT.
    if (TotauxBaseHT[k] != Currency() && !FColonnes.Entetes[k].Code.empty())
      TotBT[k] = MontantAuTaux(TotauxBaseHT[k], TauxImprime(FColonnes.Entetes[k].Taux));
    // The overall totals are sums of the print columns, so the theoretical VAT total is the sum of
    // the column amounts and not a rate applied to the total base. Bases of 1000 at 20 % and 500
    // at 10 % give 200 + 50 = 250.
    TotauxBaseHT[0] += TotauxBaseHT[k];
    TotBT[0] += TotBT[k];
  }
  TotalRecupTVA = FTVARecupDecla;
  // Theoretical less declared: 250 against 230 declared leaves a gap of 20 to justify.
  TotalMt = TotBT[0] - TotalRecupTVA;
  TotDusEtTVA = TotSoldeTVADed = TotEcart = Currency();
  // On debits the remaining figures stay at zero, and the two child bands that show them are not
  // printed.
  if (FTypeEdition != TNatureTVA::ntEncaissement) return;
  // The adjustment lines: the first end row of each, its first twelve data columns only. Each moves the total
  // gap by its line's sign, as on the screen: a "+" line lowers it, a "-" line raises it.
  Currency ajustements;
  for (const auto& [code, liste] : {std::pair{"#F", &ListeNonReg}, {"#G", &ListeAvanFourn}, {"REAP", &ListeEffAPayer}}) {
    // The init-capture is needed because a C++17 lambda cannot capture a structured binding
    // directly.
    const auto l = std::find_if(FLignes.begin(), FLignes.end(), [code = code](const TLigne& L) { return L.Type == "F" && L.Assistant == code; });
    // An adjustment without a row keeps the zeros set by the reset above and does not move the
    // gap.
    if (l == FLignes.end()) continue;
    for (int j = 1; j <= NbColonnesImprTVA; ++j) {
      const int p = FColonnes.Place[static_cast<size_t>(j)];
      if (p == 0) continue;
      // The row holds a pre-tax amount; the adjustment is the VAT on it at the rate of its print
      // column.
      const Currency v = MontantAuTaux(l->Montants[j], FColonnes.Entetes[static_cast<size_t>(p)].Taux);
      (*liste)[static_cast<size_t>(p)] = v;
      (*liste)[0] += v;
    }
    // With a "+" line of 40 and a "-" line of 10, ajustements is -40 + 10 = -30, and a gap of 20
    // becomes -10 in TotDusEtTVA.
    if (l->Operation == "+") ajustements -= (*liste)[0];
    else if (l->Operation == "-") ajustements += (*liste)[0];
  }
  TRapprochementTVADeductible& r = FrameRecupSurBienServ->Rapprochement;
  std::array<bool, 13> imprimes{};
  SoldeTVADed = r.SoldesColonnesEdition(FColonnes.Entetes, imprimes);
  TotDusEtTVA = TotalMt + ajustements;
  TotSoldeTVADed = r.TotalSoldeTVADed;
  // Set after the call above, whose result replaces the whole array, total included.
  SoldeTVADed[0] = TotSoldeTVADed;
  // What the balance of the deductible accounts does not explain: a total gap of -10 against a
  // balance of -15 leaves 5.
  TotEcart = TotDusEtTVA - TotSoldeTVADed;
}

// Runs once, in the constructor, before any figure exists. The bands therefore receive closures
// that read the members at print time, and only fixed captions are set directly.
void TFormEditionRecupTVAsurBS::Construire() {
  TQuickRep& r = QuickRepRecupBS;
  r.Name = "QuickRepRecupBS";
  r.Page.Orientation = TQROrientation::poLandscape;
  r.PrintIfEmpty = false;
  // FDernierType is emptied so that no group is carried over from an earlier print. Calculer must
  // run before the bands, which read its totals and the column headers in FColonnes.
  r.BeforePrint = [this](TQuickRep& Q) {
    DebuterRapport(Q, FTitreEdition);
    FDernierType.clear();
    FCommentaire = CommentaireParamTVA(RevisionApresFinExercice() ? "TP_COM_RAP_TVA_DED_NP1" : "TP_COM_RAP_TVA_DED");
    Calculer();
  };
  ParcourirLignes(r);

  auto& entete = AjouterEntetePied(r, "QRBandHautPage", "QRBandBasPage");
  LibelleEditionTVA(entete, "QRLabelCompte1", 0, 20, 60, taGauche, true).Caption = "N° Compte - données";
  LibelleEditionTVA(entete, "QRLabelCompte2", 0, 25, 60, taGauche, true).Caption = "comptables";
  LibelleEditionTVA(entete, "QRLabelTotal", 70, 22, 20, taDroite, true).Caption = "Total";
  LibelleEditionTVA(entete, "QRLabelVentilation", GaucheColonnesImprTVA, 16, 80, taGauche, true).Caption = "Ventilation des bases";
  EntetesColonnes(entete, "QRLabelColCode", "QRLabelColTx");

  // Tests go from the most specific: a row without account is a correction, of the start of the
  // year for type "D" and of the end otherwise; then type "I"; then the account number. 606100
  // falls under "Achats", 613200 under "Services extérieurs".
  auto& groupe = AjouterGroupeType(r, [](const TLigne& L) {
    if (L.Compte.empty()) return std::string(L.Type == "D" ? "Corrections début d'exercice HT" : "Corrections fin d'exercice HT");
    if (L.Type == "I") return std::string("Immobilisations");
    return std::string(L.Compte.rfind("60", 0) == 0 ? "Achats" : "Services extérieurs");
  });

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  auto& libelle = ExpressionEditionTVA(detail, "QRLabelLibelle", 0, 0, 70, taGauche, false);
  libelle.Expression = [this] {
    const TLigne* l = Courante();
    if (l == nullptr) return std::string();
    return l->Compte.empty() ? l->Operation + " " + l->Libelle : l->Compte + " - " + l->Libelle;
  };
  // One label object serves all the rows, so its size is set both ways for each of them. From 27
  // characters, account and label together without the separator, it drops to 6.
  detail.BeforePrint = [this, &libelle](TQRCustomBand&, bool&) {
    const TLigne* l = Courante();
    libelle.Font.Taille = l != nullptr && NbCaracteres(l->Compte + l->Libelle) >= 27 ? 6 : 7;
  };
  MontantsLigne(detail, true);

  // The footer of an account group ("Total HT"); the footer follows the group's last row, the next one already read.
  auto& basType = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandBasType");
  basType.Height = 7;
  groupe.FooterBand = &basType;
  // Remembers the kind of the last row actually printed, for the footer to use. A correction row
  // empties it, which suppresses the footer after the correction groups.
  detail.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    if (Imprimee && Courante() != nullptr) FDernierType = Courante()->Compte.empty() ? std::string() : Courante()->Type;
  };
  basType.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = !FDernierType.empty(); };
  // Returns a reference, so the fallback must be a static object and not a temporary. find is used
  // because operator[] would insert an empty group for an unknown kind.
  const auto produit = [this]() -> const TColonnes& {
    static const TColonnes vide{};
    const auto t = TotProd.find(FDernierType);
    return t == TotProd.end() ? vide : t->second;
  };
  LibelleEditionTVA(basType, "QRLabelTotalHT", 0, 1, 70, taGauche, true).Caption = "Total HT";
  ExpressionEditionTVA(basType, "QRLabelMonnaieHTTotal", 70, 1, 20, taDroite, true).Expression = [produit] {
    return KELFormater::Nombre(produit()[0], ktcMonnetaire);
  };
  for (int p = 1; p <= NbColonnesImprTVA; ++p)
    ExpressionEditionTVA(basType, "QRLabelMonnaieHT" + std::to_string(p), GaucheColonneImprTVA(p), 1, LargeurColonneImprTVA, taDroite, true).Expression =
        [this, p, produit] { return Montant(p, produit(), false); };

  // Lines of the end bands: a label on one or two lines, a total, and the 12 columns unless the line has none.
  using TValeurs = std::function<const TColonnes&()>;
  struct TLigneBande {
    std::string Nom, Libelle, Suite;
    std::function<std::string()> Total;
    TValeurs Colonnes;
  };
  // Stacks the lines from the top of the band and derives its height from them. The list passed in
  // is a temporary, so the closures given to the fields take copies of its functions.
  const auto lignes = [&](TQRCustomBand& Bande, const std::vector<TLigneBande>& L) {
    double haut = 1;
    for (const TLigneBande& l : L) {
      LibelleEditionTVA(Bande, "QRLabel" + l.Nom, 0, haut, 70, taGauche, true).Caption = l.Libelle;
      if (!l.Suite.empty()) LibelleEditionTVA(Bande, "QRLabel" + l.Nom + "Suite", 0, haut + 4, 70, taGauche, true).Caption = l.Suite;
      ExpressionEditionTVA(Bande, "QRLabelMonTot" + l.Nom, 70, haut, 20, taDroite, true).Expression = l.Total;
      if (l.Colonnes)
        for (int p = 1; p <= NbColonnesImprTVA; ++p)
          ExpressionEditionTVA(Bande, "QRLabelMon" + l.Nom + std::to_string(p), GaucheColonneImprTVA(p), haut, LargeurColonneImprTVA, taDroite, false).Expression =
              [this, p, v = l.Colonnes] { return Montant(p, v()); };
      // A line with a continuation takes 9, a plain one 5. The four lines of QRBandBasEtat start
      // at 1, 6, 15 and 20, which gives a height of 26.
      haut += l.Suite.empty() ? 5 : 9;
    }
    Bande.Height = haut + 1;
  };
  // These three helpers keep a reference to their argument so that the value is read at print
  // time. They must be given members of the form, never a local or a temporary.
  const auto total = [](const Currency& M) { return [&M] { return KELFormater::Nombre(M, ktcMonnetaire); }; };
  // The explicit return type matters: without it the lambda would return a copy, and the
  // std::function, which yields a reference, would refer to a destroyed temporary.
  const auto colonnes = [](const TColonnes& C) { return [&C]() -> const TColonnes& { return C; }; };
  const auto totalColonnes = [](const TColonnes& C) { return [&C] { return KELFormater::Nombre(C[0], ktcMonnetaire); }; };

  auto& basEtat = r.AjouterBande(TQRBandType::rbSummary, "QRBandBasEtat");
  lignes(basEtat, {{"TotalBaseHT", "Total base HT", "", totalColonnes(TotauxBaseHT), colonnes(TotauxBaseHT)},
                   {"TotBT", "TVA théoriquement", "déduc. (Base * Tx)", totalColonnes(TotBT), colonnes(TotBT)},
                   {"TotalRecupTVA", "TVA récup. selon décla.", "",
                    [this] { return TexteMontantEdit(TotalRecupTVA, false, false, false, false); }, nullptr},
                   {"TotalMt", "Ecart (à justifier)", "", total(TotalMt), nullptr}});
  // Same condition as the early return in Calculer, so these bands appear only when their figures
  // have been computed.
  const auto encaissement = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FTypeEdition == TNatureTVA::ntEncaissement; };
  auto& solde = r.AjouterEnfant(basEtat, "ChildBandSolde");
  solde.BeforePrint = encaissement;
  lignes(solde, {{"PrestNonReg", "TVA sur prestation", "non règlées (+)", totalColonnes(ListeNonReg), colonnes(ListeNonReg)},
                 {"AvanFourn", "TVA sur avances", "aux fournisseurs (-)", totalColonnes(ListeAvanFourn), colonnes(ListeAvanFourn)},
                 {"EffetAPayer", "Effets à payer (+)", "", totalColonnes(ListeEffAPayer), colonnes(ListeEffAPayer)}});
  auto& totaux = r.AjouterEnfant(basEtat, "ChildBandTotal");
  totaux.BeforePrint = encaissement;
  lignes(totaux, {{"TotDusEtTVA", "Ecart total", "", total(TotDusEtTVA), nullptr},
                  {"SoldeTVADed", "Solde TVA déductible", "", total(TotSoldeTVADed), colonnes(SoldeTVADed)},
                  {"TotEcart", "Ecart", "", total(TotEcart), nullptr}});
  CommentaireEditionTVA(r, basEtat, "ChildBandCommentaire", [this] { return FCommentaire; });
}

}  // namespace kel
