// The print of the collected-VAT reconciliation (see F_RapprochementTVA.h).
#include "vat/qt/F_RapprochementTVA.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <memory>
#include <string>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/qt/F_TVACollecteeSurDebit.h"
#include "vat/common/GenererTVATheorique.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {
// Prepares, computes and lays out the collected-VAT reconciliation. LancerEdition runs the VAT
// control when needed, has a hidden tab fill the work table, reads its lines and hands over to
// Montrer. When the report starts, its BeforePrint calls Calculer, which turns the lines into
// arrays indexed by print column. Construire runs only once, in the constructor, before there are
// figures, so its bands hold functions that read those arrays at print time. The flag below lets
// one edition skip a control that has already been run.
bool GControleTVADossierAnnuel = false;
}  // namespace

void SignalerControleTVADossierAnnuel(bool Effectue) { GControleTVADossierAnnuel = Effectue; }

// Reads and clears the mark in one step, so one edition benefits and the following one runs the
// control itself. The receipts edition inherits this method and takes the mark in the same way.
void TIQRRapprochementTVADebit::AvantEdition(TFormRapprochementTVA& Edition) {
  Edition.FAppelDepuisDA = std::exchange(GControleTVADossierAnnuel, false);
}

TFormRapprochementTVA::TFormRapprochementTVA(QWidget* Parent) : TFicheEditionRapprochementTVA(Parent) {
  setObjectName("FormRapprochementTVA");
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(QuickRepRappTVA);
}

// Defined here because the header only forward-declares TFrameTVACollecteeSurDebit, which
// unique_ptr must know in full to delete.
TFormRapprochementTVA::~TFormRapprochementTVA() = default;

// A zero prints as blank when entry P of the code list has no code, and as a formatted zero
// otherwise. A non-zero amount is printed in either case, so no figure gets hidden.
std::string TFormRapprochementTVA::Montant(int P, const TColonnes& Valeurs) const {
  const Currency v = Valeurs[static_cast<size_t>(P)];
  if (v == Currency() && FListeCodeTVA[P].Code.empty()) return std::string();
  return KELFormater::Nombre(v, ktcMonnetaire);
}

bool TFormRapprochementTVA::LancerEdition(TDestinationImpression TypeLancement, TNatureTVA Nature, bool EviterEcrInv) {
  if (!FAppelDepuisDA) {
    TGenererTVATheorique controle;
    controle.SetComptesTVA(true);
    controle.SetControlerEcart(true);
    controle.SetDateLimite(DateRevision());
    controle.Executer();
  }
  // Each run replaces the tab. It is kept as a member because Calculer still reads its
  // Rapprochement while the report prints.
  FrameTVACollectee = std::make_unique<TFrameTVACollecteeSurDebit>();
  FrameTVACollectee->AfficherFeuille(Nature, EviterEcrInv, false);
  TCadreRapprochementTVA::Patienter("AttenteEdition", "Traitement en cours...", [this] { FrameTVACollectee->Rapprochement.PreparerEdition(); });
  // Set before Montrer, since the title, Calculer and the dues band depend on it.
  FTypeEdition = Nature;
  FListeCodeTVA = FrameTVACollectee->Rapprochement.CodesTVA;
  // Sorted by type first, so that the rows of a type follow each other and the report's groups are
  // not split.
  FLignes = LireLignesEditionRapprochementTVA("TMP_RAPP_TVA", "TYPE, TRT_CODE");
  // Cleared so that another launch of the same form runs the control again unless it is marked
  // anew.
  FAppelDepuisDA = false;
  return Montrer(TypeLancement);
}

// Runs at each start of the report, possibly several times on the same lines. Everything it
// accumulates is therefore reset first; otherwise a second pass would double the amounts.
void TFormRapprochementTVA::Calculer() {
  const TRapprochementTVACollectee& r = FrameTVACollectee->Rapprochement;
  // Place maps a column of the code list to its print column, and Entetes gives the code and rate
  // heading each print column.
  FColonnes = AllouerColonnesEditionTVA(FListeCodeTVA, ColonnesAvecDonnees(FLignes));
  for (TColonnes* c : {&MtTX, &FCA, &TotProd, &TotDusClt, &TotalCA, &TotalTVA, &EcartCA, &TVADecl, &EcartTVA, &DusClt, &SoldeTVA, &EcartDus})
    *c = TColonnes{};
  Dus.clear();
  SoldeImprime = {};
  const bool encaissement = FTypeEdition == TNatureTVA::ntEncaissement;
  for (const TLigne& l : FLignes) {
    // Dues exist only on VAT on receipts, and only for end-of-year corrections whose assistant
    // code is in AssistantsDus().
    const bool dus = encaissement && l.Type == "F" &&
                     std::find(TRapprochementTVACollectee::AssistantsDus().begin(), TRapprochementTVACollectee::AssistantsDus().end(),
                               l.Assistant) != TRapprochementTVACollectee::AssistantsDus().end();
    if (dus) Dus[l.Assistant] = TColonnes{};
    for (int j = 1; j <= NbColonnesRapprochementTVA; ++j) {
      const int p = FColonnes.Place[static_cast<size_t>(j)];
      // Place 0 means that the code received no print column.
      if (p == 0) continue;
      const Currency m = l.Montants[j];
      // TotProd takes the class 7 rows alone, while MtTX takes each row by its sign. Products of
      // +1000, a -200 correction and a +50 one give TotProd 1000 and MtTX 850. A row with another
      // operation leaves MtTX unchanged.
      if (l.Type == "C") TotProd[static_cast<size_t>(p)] += m;
      if (l.Operation == "+") MtTX[static_cast<size_t>(p)] += m;
      else if (l.Operation == "-") MtTX[static_cast<size_t>(p)] -= m;
      if (!dus) continue;
      // The row's amount is before tax; the dues are compared with VAT accounts, so it is
      // converted at the rate of its column.
      const Currency v = MontantAuTaux(m, FColonnes.Entetes[static_cast<size_t>(p)].Taux);
      Dus[l.Assistant][static_cast<size_t>(p)] = v;
      Dus[l.Assistant][0] += v;
      // The sign is reversed on purpose: a "-" row has lowered the turnover, and its VAT is added
      // back as a due. With a VAT of 200, such a row adds 200 to TotDusClt, which DusClt then adds
      // to the VAT gap.
      if (l.Operation == "+") TotDusClt[static_cast<size_t>(p)] -= v;
      else if (l.Operation == "-") TotDusClt[static_cast<size_t>(p)] += v;
    }
  }
  for (int p = 1; p <= NbColonnesImprTVA; ++p) {
    const size_t k = static_cast<size_t>(p);
    const TCodeTauxTVA& e = FColonnes.Entetes[k];
    // The returns are indexed by the code list, not by print column, so the position is looked up
    // by code and rate together. Valid positions start at 1; without a match the declared turnover
    // stays at zero.
    const int32_t i = e.Code.empty() ? -1 : IndiceTauxTVA(e.Code, r.CodesTVA, e.Taux);
    if (i >= 1) FCA[k] = r.Declare[i];
    TotalCA[k] = MtTX[k];
    TotalTVA[k] = MontantAuTaux(MtTX[k], e.Taux);
    // Positive when the books exceed the returns: 1000 against 900 declared gives 100.
    EcartCA[k] = MtTX[k] - FCA[k];
    TVADecl[k] = MontantAuTaux(FCA[k], e.Taux);
    // Worked out from the turnover gap itself, not by subtracting TVADecl from TotalTVA.
    EcartTVA[k] = MontantAuTaux(EcartCA[k], e.Taux);
    DusClt[k] = EcartTVA[k] + TotDusClt[k];
  }
  // Slot 0 of these six arrays receives the sum of the print columns, and is cleared first so that
  // it does not count itself.
  for (TColonnes* c : {&TotalCA, &TotalTVA, &EcartCA, &TVADecl, &EcartTVA, &DusClt}) {
    (*c)[0] = Currency();
    for (int p = 1; p <= NbColonnesImprTVA; ++p) (*c)[0] += (*c)[static_cast<size_t>(p)];
  }
  // On debits the balances and their gap keep the zeros set above; the band that shows them is not
  // printed.
  if (!encaissement) return;
  // The collected accounts' balances under the print columns: the first column of each account shows it, the others
  // none.
  SoldeTVA = FrameTVACollectee->Rapprochement.SoldesColonnesEdition(FColonnes.Entetes, SoldeImprime);
  // The overall balance is taken from the reconciliation and not summed from the columns.
  SoldeTVA[0] = r.TotalSoldeTVA;
  // What remains between the VAT expected and the accounts: 250 expected against a balance of 240
  // leaves 10.
  for (int p = 1; p <= NbColonnesImprTVA; ++p) EcartDus[static_cast<size_t>(p)] = DusClt[static_cast<size_t>(p)] - SoldeTVA[static_cast<size_t>(p)];
  EcartDus[0] = DusClt[0] - SoldeTVA[0];
}

void TFormRapprochementTVA::Construire() {
  TQuickRep& r = QuickRepRappTVA;
  r.Name = "QuickRepRappTVA";
  r.Page.Orientation = TQROrientation::poLandscape;
  r.BeforePrint = [this](TQuickRep& Q) {
    DebuterRapport(Q, FTypeEdition == TNatureTVA::ntEncaissement ? "TVA collectée sur les encaissements" : "TVA collectée sur les débits");
    // Forgets the last type of an earlier run, which could otherwise let a "Total HT" footer
    // through.
    FDernierType.clear();
    FCommentaire = CommentaireParamTVA(RevisionApresFinExercice() ? "TP_COM_RAP_TVA_COL_NP1" : "TP_COM_RAP_TVA_COL");
    Calculer();
  };
  ParcourirLignes(r);

  auto& entete = AjouterEntetePied(r, "QRBandEntete", "QRBandPiedPage");
  // The firm heads the page under the dossier, as well as signing its foot.
  ExpressionEditionTVA(entete, "QRLabelNomCabinet", 0, 6, 140, taGauche, false).Expression = [] { return RaisonSocialeCabinet(); };
  LibelleEditionTVA(entete, "QRLabelTotal", 70, 20, 20, taDroite, true).Caption = "Total";
  LibelleEditionTVA(entete, "QRLabelRepartition", GaucheColonnesImprTVA, 16, 80, taGauche, true).Caption = "Répartition";
  EntetesColonnes(entete, "QRLabelCode", "QRLabelTx");

  auto& groupe = AjouterGroupeType(r, [](const TLigne& L) {
    if (L.Type == "C") return std::string("Produits (classe 7)");
    if (L.Type == "D") return std::string("Corrections début d'exercice HT");
    if (L.Type == "F") return std::string("Corrections fin d'exercice HT");
    return std::string("Corrections diverses");
  });

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  auto& libelle = ExpressionEditionTVA(detail, "QRLabelLibelle", 0, 0, 70, taGauche, false);
  // An account row reads like "707000 - Ventes". A row without an account shows its sign before
  // its label, as in "- Créances clients", except "#J", which has a fixed wording. With no current
  // row the label is blank.
  libelle.Expression = [this] {
    const TLigne* l = Courante();
    if (l == nullptr) return std::string();
    if (!l->Compte.empty()) return l->Compte + " - " + l->Libelle;
    return l->Operation + " " + (l->Assistant == "#J" ? std::string("Dettes frs autoliquidées") : l->Libelle);
  };
  // A long label prints smaller so that it stays clear of the amounts.
  detail.BeforePrint = [&libelle](TQRCustomBand&, bool&) { libelle.Font.Taille = utf8::Longueur(libelle.Expression()) >= 27 ? 6 : 7; };
  MontantsLigne(detail, false);

  auto& basType = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandBasType");
  basType.Height = 7;
  groupe.FooterBand = &basType;
  // The footer follows the group's last row, the next one already read: the type of the row last printed.
  detail.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    if (Imprimee && Courante() != nullptr) FDernierType = Courante()->Type;
  };
  // Only the products have a total; the footers of the correction groups are suppressed.
  basType.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FDernierType == "C"; };
  LibelleEditionTVA(basType, "QRLabelTotalHT", 0, 1, 70, taGauche, true).Caption = "Total HT";
  ExpressionEditionTVA(basType, "QRLabelMonTotalProd", 70, 1, 20, taDroite, true).Expression = [this] {
    // Summed here because Calculer leaves slot 0 of TotProd empty.
    Currency t;
    for (int p = 1; p <= NbColonnesImprTVA; ++p) t += TotProd[static_cast<size_t>(p)];
    return KELFormater::Nombre(t, ktcMonnetaire);
  };
  for (int p = 1; p <= NbColonnesImprTVA; ++p)
    ExpressionEditionTVA(basType, "QRLabelTotProd" + std::to_string(p), GaucheColonneImprTVA(p), 1, LargeurColonneImprTVA, taDroite, true).Expression =
        [this, p] { return Montant(p, TotProd); };

  // Lays out one line per entry: label, total from slot 0, then the print columns. Lines are 5
  // apart, so six entries give a band height of 32 and nine give 47. The accessor is copied into
  // each expression, because the list passed in is gone by the time the report prints.
  const auto lignes = [&](TQRCustomBand& Bande, const std::vector<std::tuple<std::string, std::string, std::function<const TColonnes&()>>>& L) {
    double haut = 1;
    for (const auto& [nom, libelle, valeurs] : L) {
      LibelleEditionTVA(Bande, "QRLabel" + nom, 0, haut, 70, taGauche, true).Caption = libelle;
      ExpressionEditionTVA(Bande, "QRLabelMonTot" + nom, 70, haut, 20, taDroite, true).Expression = [valeurs] {
        return KELFormater::Nombre(valeurs()[0], ktcMonnetaire);
      };
      for (int p = 1; p <= NbColonnesImprTVA; ++p)
        ExpressionEditionTVA(Bande, "QRLabelMon" + nom + std::to_string(p), GaucheColonneImprTVA(p), haut, LargeurColonneImprTVA, taDroite, false).Expression =
            [this, p, valeurs] { return Montant(p, valeurs()); };
      haut += 5;
    }
    Bande.Height = haut + 1;
  };
  auto& basEtat = r.AjouterBande(TQRBandType::rbSummary, "QRBandBasEtat");
  // The explicit reference return types matter: without them each lambda would return a copy, and
  // the std::function declared to return a reference would refer to a destroyed temporary.
  lignes(basEtat, {{"TX", "Total CA HT", [this]() -> const TColonnes& { return TotalCA; }},
                   {"CA", "CA HT (déclaration)", [this]() -> const TColonnes& { return FCA; }},
                   {"EcartCA", "Ecart CA HT", [this]() -> const TColonnes& { return EcartCA; }},
                   {"TVADecl", "TVA (déclaration)", [this]() -> const TColonnes& { return TVADecl; }},
                   {"EcartTVA", "Ecart TVA", [this]() -> const TColonnes& { return EcartTVA; }},
                   {"TVA", "Soit total TVA", [this]() -> const TColonnes& { return TotalTVA; }}});
  auto& enfant = r.AjouterEnfant(basEtat, "ChildBand");
  enfant.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FTypeEdition == TNatureTVA::ntEncaissement; };
  const auto du = [this](const char* Code) {
    return [this, Code]() -> const TColonnes& {
      // An assistant without a row still needs an array to refer to, and a static one outlives the
      // call. Using find rather than operator[] keeps printing from adding entries to Dus.
      static const TColonnes vide{};
      const auto d = Dus.find(Code);
      return d == Dus.end() ? vide : d->second;
    };
  };
  lignes(enfant, {{"CreClt", "+ Créances clients", du("#A")},
                  {"AvClt", "- Avances clients", du("#B")},
                  {"CreDout", "+ Créances douteuses", du("RCDO")},
                  {"EffRec", "+ Effet à recevoir", du("RFAR")},
                  {"EffEsc", "+ Effets escpt. non échus", du("#C")},
                  {"DettesFrsAutoLiquid", "+ Dettes frs autoliquidées", du("#J")},
                  {"DusClt", "Total (écart TVA + Dus)", [this]() -> const TColonnes& { return DusClt; }},
                  {"SoldeTVAColl", "Solde TVA collectée", [this]() -> const TColonnes& { return SoldeTVA; }},
                  {"EcartDusClt", "Ecart", [this]() -> const TColonnes& { return EcartDus; }}});
  // Replaces the column expressions that lignes has just set on the balance line, so it must come
  // after it and use the same names. SoldeImprime decides what shows: a zero balance prints where
  // its account is placed, and the other columns stay blank. The line's total keeps its
  // expression.
  for (int p = 1; p <= NbColonnesImprTVA; ++p)
    if (auto* solde = dynamic_cast<TQRExpr*>(enfant.Trouver("QRLabelMonSoldeTVAColl" + std::to_string(p))))
      solde->Expression = [this, p] {
        const size_t k = static_cast<size_t>(p);
        return SoldeImprime[k] ? KELFormater::Nombre(SoldeTVA[k], ktcMonnetaire) : std::string();
      };
  CommentaireEditionTVA(r, basEtat, "QRBandCommentaire", [this] { return FCommentaire; });
}

}  // namespace kel
