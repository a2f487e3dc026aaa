// The depreciation and books reconciliation (see RappComptaAmort.h).
#include "assets/editions/RappComptaAmort.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "assets/engine/CalculImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

#include <cmath>

namespace kel {

namespace {

// Prints two statements on the depreciation accounts. The first compares, account by account, the
// engine's figures for the assets with the balances of the books and shows the difference;
// RafraichirKbm must have filled its table and ChargerBalance its balances before it prints. While
// it prints, the detail band sums the assets and the group footer fetches the books' figures. The
// second lists the balance accounts of the same range that are not among the first one's
// ComptesImprimes, so it is meant to follow it, and it loads its own table when it starts.
constexpr double TaillePoliceAmort = 7;
// Both statements' account range: the upper bound takes in every account of class 29.
constexpr const char* CompteAmortDeb = "28";
constexpr const char* CompteAmortFin = "2999999999999";

Currency Absolu(Currency C) { return C < Currency() ? Currency() - C : C; }

// A less B, column by column; the callers pass the assets first, so a positive difference means
// more in the assets than in the books.
TColonnesRappAmort Ecart(const TColonnesRappAmort& A, const TColonnesRappAmort& B) {
  return {A.Debut - B.Debut, A.Dotation - B.Dotation, A.Sortie - B.Sortie, A.Fin - B.Fin};
}

void Ajouter(TColonnesRappAmort& A, const TColonnesRappAmort& B) {
  A.Debut += B.Debut, A.Dotation += B.Dotation, A.Sortie += B.Sortie, A.Fin += B.Fin;
}

// An expression of a band in the statements' font size.
TQRExpr& ExprAmort(TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, std::function<std::string()> F,
              TAlignementTexte A = taGauche, uint8_t Style = 0) {
  return ExprEdition(B, Nom, X, Y, L, TaillePoliceAmort, std::move(F), A, Style);
}
std::function<std::string()> TexteAmort(const char* T) {
  // Copies the caption into the lambda, which runs long after the caller has returned.
  return [t = std::string(T)] { return t; };
}

// Both statements' page header band, Hauteur millimetres high, as far as they share it: the dossier, the title
// (12 points, bold), the exercise's start to the stop date Arret gives, the currency, the number and label captions.
TQRCustomBand& EnTeteAmort(TQuickRep& R, double Hauteur, const char* Titre, std::function<TDateTime()> Arret) {
  // Returns the band so that each statement can add its own column captions.
  TQRCustomBand& e = R.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = Hauteur;
  ExprAmort(e, "QRLabelDossier", 0, 0, 120, LibelleDossierEdition);
  TQRExpr& titre = ExprAmort(e, "QRLabelTitre", 0, 5, 190, TexteAmort(Titre), taCentre, fsGras);
  titre.Font.Taille = 12;
  // The dates are asked for when the header prints, so a stop date changed after the report was
  // built is still the one shown.
  ExprAmort(e, "QRLabelPeriode", 0, 12, 120, [Arret = std::move(Arret)] {
    return "Du " + KELFormater::Date(DebutExercice()) + " au " + KELFormater::Date(Arret());
  });
  ExprAmort(e, "QRLabelMonnaie", 120, 12, 70, LibelleMonnaieEdition, taDroite);
  ExprAmort(e, "QRLabelNumero", 0, 20, 18, TexteAmort("Numéro"), taGauche, fsGras);
  ExprAmort(e, "QRLabelLibelle", 18, 20, 52, TexteAmort("Libellé"), taGauche, fsGras);
  return e;
}

// The four amount columns of a band from a set of figures.
// Vide, when given, leaves the allowance cell empty.
void Colonnes(TQRCustomBand& B, const std::string& Nom, double Y, std::function<TColonnesRappAmort()> C, uint8_t Style,
              std::function<bool()> Vide = nullptr) {
  const Currency TColonnesRappAmort::*champs[] = {&TColonnesRappAmort::Debut, &TColonnesRappAmort::Dotation,
                                                  &TColonnesRappAmort::Sortie, &TColonnesRappAmort::Fin};
  // Three columns of 24 follow one another from 70 to 142; the gap up to 166 holds the disposal
  // date and the total or partial mark in the first statement.
  const double x[] = {70, 94, 118, 166};
  // Vide is passed on to the second column alone. Each cell calls C for itself, so C must return
  // the same figures for the whole band and have no side effect.
  for (size_t i = 0; i < 4; ++i)
    ExprEdition(B, Nom + std::to_string(i), x[i], Y, 24, TaillePoliceAmort,
                [C, m = champs[i], v = i == 1 ? Vide : nullptr] { return v && v() ? std::string() : MontantListeImmos(C().*m); },
                taDroite, Style);
}

}  // namespace

// Puts an 8 after the first digit, then drops one last character if the account has become too
// long: 2154 gives 28154, and with a length of 6, 215400 becomes 2815400, then 281540. Only one
// character comes off, which is enough as long as the source account fits the length itself. A
// negative length stands for 12, and an empty account stays empty.
std::string CompteAmortissementDerive(const std::string& Npci, int32_t Longueur) {
  if (Npci.empty()) return Npci;
  std::string c = Npci.substr(0, 1) + "8" + Npci.substr(1);
  const size_t l = static_cast<size_t>(Longueur < 0 ? 12 : Longueur);
  if (c.size() > l) c.pop_back();
  return c;
}

TEtatRappComptaAmort::TEtatRappComptaAmort(const TOptionsRappComptaAmort& Options)
    : FOptions(Options), FRapport(std::make_unique<TQuickRep>()) {
  FTable.SetName("kbmMemTable");
  Construire();
}

TEtatRappComptaAmort::~TEtatRappComptaAmort() = default;

// A stop date of 0 in the options means the revision date.
TDateTime TEtatRappComptaAmort::DateArret() const { return FOptions.DateArret != 0 ? FOptions.DateArret : DateRevision(); }

// Fills FBalance for the statement's footers. Period 0 holds the movements to compare and period 1
// the exercise before it. The revision date picks the case, while the stop date only closes period
// 0 in the first two.
void TEtatRappComptaAmort::ChargerBalance() {
  const TDateTime arret = DateArret();
  TPeriodes p{};
  if (RevisionApresFinExercice()) {
    // Once the revision has passed the end of the exercise, everything shifts by one year: the
    // next exercise becomes the current one and the present exercise the previous one.
    p[0] = {DebutExerciceNPlus(1), arret};
    p[1] = {DebutExercice(), FinExercice()};
  } else if (std::floor(FinExercice()) > std::floor(DateRevision())) {
    p[0] = {DebutExercice(), arret};
    p[1] = {DebutExerciceNMoins(1), FinExerciceNMoins(1)};
  } else {
    p[0] = {DebutExercice(), FinExercice()};
    p[1] = {DebutExerciceNMoins(1), FinExerciceNMoins(1)};
  }
  TCreationTableBalArc creation;
  creation.GestionSansAttente = true;
  creation.SimulANouveauNp1 = false;
  creation.IgnorerBalanceArchiveeSurN = true;
  creation.MonnaieBal = 'N';
  creation.CollectifsG = false;
  creation.CollectifsCF = false;
  creation.DetailCF = true;
  creation.SetFourchettes({TFourchette{CompteAmortDeb, CompteAmortFin}, TFourchette{"", ""}, TFourchette{"", ""}});
  creation.SetPeriodes(p);
  creation.Executer();
  // The balances of an earlier call must go, or an account that has since disappeared would still
  // be compared.
  FBalance.clear();
  TTableMemBalArc& b = creation.TableMemBalArc();
  for (int32_t i = 0; i < b.Count(); ++i)
    FBalance[b.Strings(i)] = {b.LireSolde(i, 1), b.Lire(i, 0, cdcDebit), b.Lire(i, 0, cdcCredit)};
}

// Loads the register, completes the missing depreciation accounts, then sets the filter and
// finally the sort. The options decide the acquisition dates, whatever dates S holds.
void TEtatRappComptaAmort::RafraichirKbm(const TSelectionListeImmos& S) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS ORDER BY IM_NPCA, IM_NPCI, IM_NUM");
  FTable.SetFiltered(false);
  // No sort may be active while IM_NPCA is being filled: posting a changed key would move the
  // record under the loop, which could then skip or repeat some. The order on IM_NPCA is set at
  // the end for this reason.
  FTable.SetIndexFieldNames("");
  FTable.LoadFromDataSet(*q, mtcpoStructure);
  const int32_t longueur = LongueurCompteDossier();
  for (FTable.First(); !FTable.Eof(); FTable.Next()) {
    // An account entered on the asset wins; only blank ones are derived from the asset account.
    if (!Trim(FTable.FieldByName("IM_NPCA").AsString()).empty()) continue;
    FTable.Edit();
    FTable.FieldByName("IM_NPCA").SetAsString(CompteAmortissementDerive(FTable.FieldByName("IM_NPCI").AsString(), longueur));
    FTable.Post();
  }
  // Kept in a member because the filter handler reads it after this method has returned.
  FSelection = S;
  FSelection.Previsionnelles = false;
  FSelection.Origine = -2;
  if (FOptions.AcquiDeb == 0 && FOptions.AcquiFin == 0) {
    FSelection.DateDeb = EncodeDate(1900, 1, 1);
    FSelection.DateFin = RevisionApresFinExercice() ? DateRevision() : FinExercice();
  } else {
    FSelection.DateDeb = FOptions.AcquiDeb, FSelection.DateFin = FOptions.AcquiFin;
  }
  // Nothing acquired after the stop date is taken: an upper bound of 31 December with a stop on 30
  // June becomes 30 June.
  FSelection.DateFin = std::min(std::floor(FSelection.DateFin), std::floor(DateArret()));
  FTable.SetOnFilterRecord([this](TMemTable& D, bool& Accepter) {
    const TField& o = D.FieldByName("IM_INTIT_ORIG_INT");
    // A null origin counts as 0 and is accepted; origins 3 and 7, the leased and rented assets,
    // stay out.
    const int origine = o.IsNull() ? 0 : o.AsInteger();
    Accepter = origine != 3 && origine != 7 && Trim(D.FieldByName("IM_ECO_MODE").AsString()) != "N" &&
               RetenirImmoListe(D, FSelection);
  });
  FTable.SetFiltered(true);
  // The groups break on IM_NPCA, so the assets of one account must be adjacent.
  FTable.SetIndexFieldNames("IM_NPCA;IM_NPCI;IM_NUM");
  FTable.First();
}

// Computes one asset at the stop date and adds it to its account's sub-total. It runs once per
// detail record, even when the line is not printed, since the sub-total needs it.
void TEtatRappComptaAmort::LireLigne() {
  TMemTable& t = FTable;
  const std::string num = t.FieldByName("IM_NUM").AsString();
  TCalculImmo calcul(num, DateArret(), MonnaieDossier(), false, 1, true, false, false, 40);
  calcul.SetDataSet(&t);
  calcul.Executer();
  const TEnregImmo& e = calcul.ImmoEco();
  // The figures are the economic ones; the fiscal mode only decides whether the line shows. A
  // hidden line still counts in the sub-total.
  FImprimerLigne = !FOptions.Centralise && !Trim(calcul.ImmoFiscal().Mode).empty();
  FLigne = {};
  FLigne.Debut = e.AmpraGlobal;
  const Currency dotation = e.Dotation.Count() > 0 ? e.Dotation.LMontants(0) : Currency();
  FLigne.Dotation = dotation;
  // Remembered apart from the amount, because an absent allowance and a computed zero are both
  // zero in FLigne.
  FSansDotation = e.Dotation.Count() == 0;
  // Example of the limit below: parts of 300 and 800 give 1100, cut to 1000 if the gross value
  // taken out is 1000. For a negative asset the comparison turns round, and -1100 becomes -1000.
  Currency sortie = e.PartSortie + e.PartAmpraDebEx;
  // What disposals take out never exceeds the gross value they take out.
  if (e.Negative ? sortie < e.TotValSortie : sortie > e.TotValSortie) sortie = e.TotValSortie;
  FLigne.Sortie = sortie;
  // Uses the limited disposal amount: 3000 at the start, 500 of allowance and 1000 taken out leave
  // 2500.
  FLigne.Fin = dotation + e.AmpraGlobal - sortie;
  Ajouter(FSsTotImmo, FLigne);
  // Both texts belong to the previous asset until cleared, and the condition below may leave them
  // unset.
  FDateSortie.clear(), FPartiel.clear();
  const auto d = FDerniereSortie.find(num);
  if (sortie > Currency() && d != FDerniereSortie.end()) {
    FDateSortie = KELFormater::Date(d->second);
    // "T" when nothing remains at the end, so the whole asset has gone; "P" when part of it is
    // left.
    FPartiel = FLigne.Fin == Currency() ? "T" : "P";
  }
}

// Adds to the books' total as well as setting the sub-total, so it must be called once for each
// account. An account missing from the balances counts as zeros.
void TEtatRappComptaAmort::LireCompta(const std::string& Cpt) {
  const auto b = FBalance.find(Cpt);
  const TCompta c = b == FBalance.end() ? TCompta{} : b->second;
  const Currency nm1 = Absolu(c.SoldeNM1), soldeN = c.Credit - c.Debit;
  // The previous balance is taken to be part of the credit total, hence the subtraction. With 400
  // before, 550 credit and 100 debit, the columns are 400, 150, 100 and 450, and 400 + 150 - 100
  // gives the 450 again.
  FSsTotCompta = {nm1, c.Credit - nm1, c.Debit, Absolu(soldeN)};
  // The difference and the books total take the end balance with its sign (a credit balance is positive).
  FSoldeN = soldeN;
  FTotCompta.Debut += nm1, FTotCompta.Dotation += c.Credit - nm1, FTotCompta.Sortie += c.Debit, FTotCompta.Fin += soldeN;
}

void TEtatRappComptaAmort::Construire() {
  TQuickRep& r = *FRapport;
  r.Name = "QuickReportEtatPrepAmortFis";
  r.ReportTitle = "Rapprochement Comptabilité/Amortissements";
  r.Page.Orientation = TQROrientation::poPortrait;
  r.Font.Nom = "Arial", r.Font.Taille = TaillePoliceAmort;
  r.PrintIfEmpty = false;
  r.DataSet = &FTable;

  TQRCustomBand& e = EnTeteAmort(r, 28, "Etat des Amortissements", [this] { return DateArret(); });
  ExprAmort(e, "QRLabelDebHaut", 70, 18, 24, TexteAmort("Valeur brute "), taDroite, fsGras);
  ExprAmort(e, "QRLabelDebBas", 70, 21.5, 24, TexteAmort("Déb. exercice"), taDroite, fsGras);
  ExprAmort(e, "QRLabelDot", 94, 21.5, 24, TexteAmort("Acquisitions"), taDroite, fsGras);
  ExprAmort(e, "QRLabelSorties", 118, 16, 46, TexteAmort("Sorties"), taCentre, fsGras);
  ExprAmort(e, "QRLabelSortMontant", 118, 21.5, 24, TexteAmort("Montant"), taDroite, fsGras);
  ExprAmort(e, "QRLabelSortDate", 144, 21.5, 14, TexteAmort("Date"), taGauche, fsGras);
  ExprAmort(e, "QRLabelPart", 158, 19, 8, TexteAmort("Part."), taGauche, fsGras);
  ExprAmort(e, "QRLabelTot", 158, 21.5, 8, TexteAmort("Tot."), taGauche, fsGras);
  ExprAmort(e, "QRLabelFinHaut", 166, 18, 24, TexteAmort("Valeur brute"), taDroite, fsGras);
  ExprAmort(e, "QRLabelFinBas", 166, 21.5, 24, TexteAmort("Fin exercice"), taDroite, fsGras);

  // Starts the totals and the set of accounts afresh, so a second print neither doubles the sums
  // nor keeps old accounts. It also prepares the last disposal date of each asset for LireLigne.
  r.BeforePrint = [this](TQuickRep&) {
    FGroupe = {};
    FComptes.clear();
    FSsTotImmo = FSsTotCompta = FTotImmo = FTotCompta = {};
    FDerniereSortie.clear();
    const TDateTime arret = std::floor(DateArret());
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, CE_DATE FROM CESSION");
    for (c->First(); !c->Eof(); c->Next()) {
      const TField& d = c->FieldByName("CE_DATE");
      // Compared by whole days: a disposal on the stop day counts whatever its time, a later one
      // is ignored.
      if (d.IsNull() || std::floor(d.AsDateTime()) > arret) continue;
      TDateTime& derniere = FDerniereSortie[c->FieldByName("IM_NUM").AsString()];
      // A new map entry starts at 0, so the first date replaces it and later ones win only if
      // greater. Disposals on 10 March and 15 September with a stop on 30 June leave 10 March.
      derniere = std::max(derniere, std::floor(d.AsDateTime()));
    }
    if (FTable.Active()) FTable.First();
  };

  auto& compte = AjouterGroupeCompteEdition(r, FTable, "IM_NPCA", TaillePoliceAmort, FGroupe, [this](const std::string& Cpt) {
    FSsTotImmo = {};
    // Notes the account as handled by this statement, even when none of its asset lines is
    // printed.
    FComptes.insert(Cpt);
  });

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4;
  // The figures must be computed before the decision, because LireLigne is what sets
  // FImprimerLigne.
  d.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    LireLigne();
    Imprimer = FImprimerLigne;
  };
  ExprAmort(d, "QRExprNum", 0, 0.5, 18, [this] { return FTable.FieldByName("IM_NUM").AsString(); });
  ExprAmort(d, "QRExprLib", 18, 0.5, 52, [this] { return FTable.FieldByName("IM_LIB").AsString(); });
  // An allowance list left empty by the engine prints an empty cell, not a zero.
  Colonnes(d, "QRExprLigne", 0.5, [this] { return FLigne; }, 0, [this] { return FSansDotation; });
  ExprAmort(d, "QRExprDateSortie", 144, 0.5, 14, [this] { return FDateSortie; });
  ExprAmort(d, "QRExprPartiel", 159, 0.5, 4, [this] { return FPartiel; });

  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSousTotal");
  compte.FooterBand = &pied;
  pied.Height = 13;
  // The books' figures are fetched before the footer's cells read them. The account comes from
  // FGroupe and not from the table's current record.
  pied.BeforePrint = [this](TQRCustomBand&, bool&) { LireCompta(FGroupe.Compte); };
  ExprAmort(pied, "QRLabelSsTot", 0, 1, 18, TexteAmort("Sous-total "), taGauche, fsGras);
  ExprAmort(pied, "QRLabelSsTotImmo", 18, 1, 76, TexteAmort("immobilisation "), taGauche, fsGras);
  Colonnes(pied, "QRExprSsTotImmo", 1, [this] { return FSsTotImmo; }, fsGras);
  ExprAmort(pied, "QRLabelSsTotCompta", 18, 4.5, 76, TexteAmort("Comptabilité "), taGauche, fsGras);
  Colonnes(pied, "QRExprSsTotCompta", 4.5, [this] { return FSsTotCompta; }, 0);
  ExprAmort(pied, "QRLabelSsTotEcart", 18, 8, 76, TexteAmort("Ecart "), taGauche, fsGras);
  Colonnes(pied, "QRExprSsTotEcart", 8, [this] {
    // The end column is recomputed with the signed balance. If the assets give 450 and the books
    // hold a debit balance of 450, the row above shows 450 but the difference is 900, not 0.
    TColonnesRappAmort c = Ecart(FSsTotImmo, FSsTotCompta);
    c.Fin = FSsTotImmo.Fin - FSoldeN;
    return c;
  }, fsGras);
  // Only the assets' sub-total is carried up here; LireCompta has already added the books' figures
  // to their total.
  pied.AfterPrint = [this](TQRCustomBand&, bool) {
    Ajouter(FTotImmo, FSsTotImmo);
    FSsTotImmo = {}, FSsTotCompta = {};
  };
  TQRChildBand& sep = r.AjouterEnfant(pied, "ChildBandSeparateur");
  sep.Height = 3;

  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  resume.Height = 12;
  ExprAmort(resume, "QRLabelTot", 0, 1, 18, TexteAmort("Total"), taGauche, fsGras);
  ExprAmort(resume, "QRLabelTotImmo", 18, 1, 76, TexteAmort("Total immobilisation"), taGauche, fsGras);
  Colonnes(resume, "QRExprTotImmo", 1, [this] { return FTotImmo; }, fsGras);
  ExprAmort(resume, "QRLabelTotCompta", 18, 4.5, 76, TexteAmort("Total comptabilité"), taGauche, fsGras);
  Colonnes(resume, "QRExprTotCompta", 4.5, [this] { return FTotCompta; }, 0);
  ExprAmort(resume, "QRLabelTotEcart", 18, 8, 76, TexteAmort("Ecart                "), taGauche, fsGras);
  // Plain subtraction is enough here, as the books' total gathers its end balances with their
  // sign.
  Colonnes(resume, "QRExprTotEcart", 8, [this] { return Ecart(FTotImmo, FTotCompta); }, fsGras);
  AjouterPiedPageEdition(r, "QRBandPied", TaillePoliceAmort, 190);
}

// Keeps a reference to the first statement for its stop date and its accounts, so that one must
// outlive this one.
TEtatRappComptaAmortCNU::TEtatRappComptaAmortCNU(TEtatRappComptaAmort& Principal)
    : FPrincipal(Principal), FRapport(std::make_unique<TQuickRep>()) {
  FTable.SetName("TableBALANCE");
  Construire();
}

TEtatRappComptaAmortCNU::~TEtatRappComptaAmortCNU() = default;

void TEtatRappComptaAmortCNU::Construire() {
  TQuickRep& r = *FRapport;
  r.Name = "QuickRepEtatPrepAmortFisCNU";
  r.ReportTitle = "Etat des Amortissements (comptes non utilisés)";
  r.Page.Orientation = TQROrientation::poPortrait;
  r.Font.Nom = "Arial", r.Font.Taille = TaillePoliceAmort;
  // Unlike the first statement, this one prints even when it has no account to list.
  r.PrintIfEmpty = true;
  r.DataSet = &FTable;

  TQRCustomBand& e = EnTeteAmort(r, 26, "Etat des Amortissements (comptes non utilisés)", [this] { return FPrincipal.DateArret(); });
  const char* titres[] = {"Solde N-1", "Masse Crédit", "Masse débit", "Solde N"};
  const double x[] = {94, 118, 142, 172};
  for (size_t i = 0; i < 4; ++i) ExprAmort(e, "QRLabelCol" + std::to_string(i), x[i], 20, 24, TexteAmort(titres[i]), taDroite, fsGras);

  // Reloads the balance at each print, so the list follows the accounts the first statement holds
  // at that moment.
  r.BeforePrint = [this](TQuickRep&) {
    FTotal = {};
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE ORDER BY CPT_CODE");
    FTable.SetFiltered(false);
    FTable.LoadFromDataSet(*q, mtcpoStructure);
    FTable.SetOnFilterRecord([this](TMemTable& D, bool& Accepter) {
      const std::string c = D.FieldByName("CPT_CODE").AsString();
      // The bounds compare as text, not as numbers: "28154" and "2900" fall inside, "275" and "30"
      // outside, whatever their lengths.
      Accepter = c >= CompteAmortDeb && c <= CompteAmortFin && FPrincipal.ComptesImprimes().count(c) == 0;
    });
    FTable.SetFiltered(true);
    FTable.First();
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4;
  d.BeforePrint = [this](TQRCustomBand&, bool&) {
    const std::string c = FTable.FieldByName("CPT_CODE").AsString();
    // A null amount counts as zero.
    const auto m = [this](const char* C) { return FTable.FieldByName(C).IsNull() ? Currency() : FTable.FieldByName(C).AsCurrency(); };
    const Currency nm1 = Absolu(DataModuleBDDCompta().BalanceAnterieure().AnterioriteCompte(c)[0].BAL_SOLDE);
    const Currency deb = m("BAL_DEB_N"), cre = m("BAL_CRE_N");
    FLibelle = LibelleCompte(c);
    // Same derivation as in LireCompta, but the end balance loses its sign here, in the line and
    // so in the total too.
    FLigne = {nm1, cre - nm1, deb, Absolu(cre - deb)};
    Ajouter(FTotal, FLigne);
  };
  ExprAmort(d, "QRExprCompte", 0, 0.5, 18, [this] { return FTable.FieldByName("CPT_CODE").AsString(); });
  ExprAmort(d, "QRExprLibelle", 18, 0.5, 76, [this] { return FLibelle; });
  Colonnes(d, "QRExprLigne", 0.5, [this] { return FLigne; }, 0);

  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  resume.Height = 6;
  ExprAmort(resume, "QRLabelTotalisation", 18, 1, 76, TexteAmort("Totalisation"), taGauche, fsGras);
  Colonnes(resume, "QRExprTotal", 1, [this] { return FTotal; }, fsGras);
  AjouterPiedPageEdition(r, "QRBandPied", TaillePoliceAmort, 190);
}

}  // namespace kel
