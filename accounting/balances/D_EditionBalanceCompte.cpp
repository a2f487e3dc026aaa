// The trial balance by account (see D_EditionBalanceCompte.h).
#include "accounting/balances/D_EditionBalanceCompte.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "accounting/balances/OutilsBalances.h"
#include "accounting/balances/VariationsBalance.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

using balances::Montant;
using balances::Texte;
using balances::TTraceCoupee;

// Temporary table in DB_TEMP that links the two halves of a run: ExecuterBalanceCpt drops it and
// has it built again, then ChargerDonnees reads it back into FLignes.
const char* const TableBalCpt = "TMP_BALCPT";
const char* const MethodeTraceCpt = "TDataModuleBalanceCompte.ExecuterBalanceCpt";

// A column missing from the result or holding null reads as false, so the caller needs no test of
// its own.
bool Booleen(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}

// Default source of a collaborator's portfolio. A connection that cannot be created or opened
// gives an empty list, not an error, and ExecuterBalanceCpt then ends without a balance.
TStringList PortefeuilleQuib(int32_t Niveau, const std::string& Code) {
  TStringList liste;
  std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
  if (!connexion || !connexion->Connecter()) return liste;
  connexion->RecupererListeDossierCollaborateurQuibClientSQL(Niveau, Code, CodeCabinetEnCours(), liste, true, "", nullptr);
  for (std::string& c : liste) c = Trim(c);
  return liste;
}

// Running sub-total of the customer or supplier accounts sharing a collective, VAT type and
// category. It is filled only when TVADE is set, and becomes an ordinary balance line once all
// accounts are read.
struct TTotalCol {
  std::string CYC_CODE, CPT_CATEG, CPT_CODE, TYPE_TVA, CPT_ORDRE;
  Currency DEB_PER0, CRE_PER0, DEB_PER1, CRE_PER1, DEB_PER2, CRE_PER2, DEBIT_AN, CREDIT_AN;
};

struct TOuverture {
  Currency Debit, Credit;
};

// Row of COMPTE with its BALANCE status, kept in memory because ChargerDonnees needs it twice: to
// place the opening totals, then to complete the balance lines.
struct TCompteLu {
  std::string CPT_CODE, CPT_TYPE_TVA, CPT_CATEG, BAL_REV, CPT_CPT_COL;
  bool CPT_COL = false;
};

struct TRevision {
  std::string CPT_CATEG, BAL_REV, COL_CODE_REV, COL_CODE_SUP;
};

bool Commence(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

// Adds one line to the total of its root, creating the total on first use. The category comes from
// the root's first letter, not from the line: "C" and "F" give their own category, "60" gives "G".
void Ajouter(std::map<std::string, TCumulRacine>& Table, const std::string& Racine, const balances::TMontantsCumul& M,
             const TLigneBalCpt& Ligne) {
  auto [it, nouveau] = Table.try_emplace(Racine);
  TCumulRacine& c = it->second;
  if (nouveau) {
    c.RACINE = Racine;
    c.CATEG = Commence(Racine, "C") ? "C" : Commence(Racine, "F") ? "F" : "G";
  }
  balances::AjouterMontants(c, M);
  c.DEB_AN += Ligne.DEBIT_AN;
  c.CRE_AN += Ligne.CREDIT_AN;
  c.SOL_AN += Ligne.SOLDE_AN;
}

}  // namespace

// Puts the options back to their defaults. The periods, the account list and the collaborator are
// not touched here, so the caller sets them itself. The "#" in SAnalytique stands for no section
// and is turned into an empty level before the table is built.
void TParametresEditionBalCpt::ChargementParametres() {
  AffColCum = true;
  TVAEncais = TVADE = CompteNonRevise = CompteNonSupervise = ExclureCompteNonMouv = TotalSSClasse = ColGene =
      GestionCollabQuib = ExclureJnxSituInv = ANouveau = false;
  SoldeCompte = TNonSolde;
  CategorieBalance = tcbGeneral;
  SAnalytique = "#";
  Section1.clear();
  Section2.clear();
  Section3.clear();
  MonnaieBalCompte = MonnaieDossier();
  FourchettesParDefaut(CompteBalCpt);
  Language = 0;
}

TDataModuleBalanceCompte::TDataModuleBalanceCompte() : PortefeuilleCollaborateur(PortefeuilleQuib) {}
TDataModuleBalanceCompte::~TDataModuleBalanceCompte() = default;

// Builds the balance and returns true only if at least one line passes the filters. When a
// collaborator's portfolio is requested and comes back empty, the run stops before the previous
// results are cleared.
bool TDataModuleBalanceCompte::ExecuterBalanceCpt() {
  TParametresEditionBalCpt& p = FParametresEdition;
  ListeDosCollab.clear();
  if (p.GestionCollabQuib) {
    if (PortefeuilleCollaborateur) ListeDosCollab = PortefeuilleCollaborateur(p.TypeCollab, p.CodeCollab);
    if (ListeDosCollab.empty()) return false;
  }
  // Nothing of an earlier run may be read once this one has begun.
  FLignes.clear();
  FVisibles.clear();
  FCumulsClasse.clear();
  FCumulsSousClasse.clear();
  FCumulsCollectifs.clear();
  FTableauCumuls.fill(Currency());
  KELBdd::DetruireTableTemp("DB_TEMP", TableBalCpt);

  {
    TCreationTableBalArc creation;
    creation.SetNiveauAnalytique(p.SAnalytique == "#" ? std::string() : p.SAnalytique);
    creation.NomTable = TableBalCpt;
    creation.SetPeriodes(p.PeriodeBalCpt);
    creation.MonnaieBal = 'N';
    creation.SetFourchettes(p.CompteBalCpt);
    // Customers and suppliers both in detail and on their collectives.
    creation.DetailCF = true;
    creation.CollectifsCF = true;
    creation.CollectifsG = p.ColGene;
    creation.Langue = p.Language;
    // The accounts chosen by the user and those of the portfolio go into the same list, one after
    // the other.
    for (const std::string& c : p.ListeCpt) creation.ListeComptes().push_back(c);
    for (const std::string& c : ListeDosCollab) creation.ListeComptes().push_back(c);
    creation.ExclureJnxODS = p.ExclureJnxSituInv;
    balances::TracerCreationTable(MethodeTraceCpt, TableBalCpt);
    TTraceCoupee trace;
    creation.Executer();
  }

  TAttente attente("AttenteChargementDonnees");
  attente.SetTexte("Chargement des données...");
  // The loading runs inside the wait window's handler, and FVisibles is read as soon as Executer
  // returns, so the handler must have finished by then.
  attente.SurTraitement = [this, &attente](TAttente*) { ChargerDonnees(attente); };
  attente.Executer();
  return !FVisibles.empty();
}

// Reads the balance lines, completes them from the accounts, opening entries and revision marks,
// appends the VAT sub-totals, then filters and accumulates. The order matters: each stage relies
// on fields set by the one before.
void TDataModuleBalanceCompte::ChargerDonnees(TAttente& Attente) {
  TParametresEditionBalCpt& p = FParametresEdition;
  p.VisaSup = false;
  FLignes.clear();
  FVisibles.clear();
  // Holds positions in FLignes rather than pointers, since the vector may move its elements while
  // it grows.
  std::unordered_map<std::string, size_t> parCode;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", std::string("SELECT * FROM ") + TableBalCpt);
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneBalCpt l;
      balances::LireColonnesBalance(*q, l);
      // The index is recorded before the push, when size() is still the position the line will
      // take, and before the move empties the code.
      parCode.emplace(l.CPT_CODE, FLignes.size());
      FLignes.push_back(std::move(l));
    }
  }

  std::vector<TCompteLu> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT COMPTE.CPT_CODE, CPT_COL, CPT_TYPE_TVA, COMPTE.CPT_CATEG, BAL_REV, CPT_CPT_COL FROM COMPTE LEFT "
        "JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE");
    for (q->First(); !q->Eof(); q->Next())
      comptes.push_back({Texte(*q, "CPT_CODE"), Texte(*q, "CPT_TYPE_TVA"), Texte(*q, "CPT_CATEG"),
                         Texte(*q, "BAL_REV"), Texte(*q, "CPT_CPT_COL"), Booleen(*q, "CPT_COL")});
  }

  // Opening totals: per account, per customer / supplier category (under 41 / 40), per collective.
  std::map<std::string, TOuverture> ouvParCompte, ouvParCategorie, ouvParCollectif;
  if (p.ANouveau) {
    // These pointers stay valid because comptes is complete and no longer changes.
    std::unordered_map<std::string, const TCompteLu*> compteParCode;
    for (const TCompteLu& c : comptes) compteParCode.emplace(c.CPT_CODE, &c);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT le.CPT_CODE, SUM(LE_DEB_ORG) AS TOTAL_DEB, SUM(LE_CRE_ORG) AS TOTAL_CRE FROM LIGNE_ECRITURE le, "
        "ECRITURE e, JOURNAL j WHERE le.ECR_CODE = e.ECR_CODE AND e.JNL_CODE = j.JNL_CODE AND JNL_NATURE = 0 GROUP BY "
        "le.CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const TOuverture o{Montant(*q, "TOTAL_DEB"), Montant(*q, "TOTAL_CRE")};
      auto cumuler = [&o](TOuverture& Total) {
        Total.Debit += o.Debit;
        Total.Credit += o.Credit;
      };
      const std::string code = Texte(*q, "CPT_CODE");
      // One account can count in three places. A customer account attached to collective 411 adds
      // its opening to its own code, to "41" through its category, and to "411" through its
      // collective.
      cumuler(ouvParCompte[code]);
      const auto c = compteParCode.find(code);
      // An account absent from COMPTE has no known category or collective, so its opening stays
      // under its own code only.
      if (c == compteParCode.end()) continue;
      if (c->second->CPT_CATEG == "C") cumuler(ouvParCategorie["41"]);
      if (c->second->CPT_CATEG == "F") cumuler(ouvParCategorie["40"]);
      if (!c->second->CPT_CPT_COL.empty()) cumuler(ouvParCollectif[c->second->CPT_CPT_COL]);
    }
  }

  std::unordered_map<std::string, TRevision> revisions;
  // When the first period starts after the exercise ends, the marks come from the _NP1 columns:
  // with an end on 31/12/2024, a period from 01/01/2025 reads BAL_REV_NP1. A period starting on
  // the last day still reads the plain columns.
  const std::string suffixe = FinExercice() < p.PeriodeBalCpt[0].Deb ? "_NP1" : "";
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM BALANCE");
    const std::string rev = "BAL_REV" + suffixe, colRev = "COL_CODE_REV" + suffixe, colSup = "COL_CODE_SUP" + suffixe;
    for (q->First(); !q->Eof(); q->Next())
      revisions[Texte(*q, "CPT_CODE")] = {Texte(*q, "CPT_CATEG"), Texte(*q, rev.c_str()), Texte(*q, colRev.c_str()),
                                          Texte(*q, colSup.c_str())};
  }

  // Sub-totals kept in the order of their first account.
  std::vector<TTotalCol> totaux;
  std::map<std::string, size_t> totauxParCle;
  Attente.SetValeurMax(static_cast<int>(comptes.size()));
  int position = 0;
  for (const TCompteLu& c : comptes) {
    Attente.SetPosition(++position);
    const auto it = parCode.find(c.CPT_CODE);
    // Accounts without a line in the balance table are passed over.
    if (it == parCode.end()) continue;
    TLigneBalCpt& l = FLignes[it->second];
    l.CPT_COL = c.CPT_COL;
    // "E" needs both the account's own setting and a category other than general; everything else,
    // an empty type included, becomes "D".
    l.TYPE_TVA = c.CPT_TYPE_TVA == "E" && l.CPT_CATEG != "G" ? "E" : "D";
    if (p.ANouveau) {
      // A detail account takes its own opening. Collectives 40 and 41 take the total of their
      // whole category, and other collectives the total of the accounts that name them.
      const std::map<std::string, TOuverture>& source =
          !c.CPT_COL ? ouvParCompte : (l.CPT_CODE == "40" || l.CPT_CODE == "41") ? ouvParCategorie : ouvParCollectif;
      const auto o = source.find(l.CPT_CODE);
      l.DEBIT_AN = o == source.end() ? Currency() : o->second.Debit;
      l.CREDIT_AN = o == source.end() ? Currency() : o->second.Credit;
      l.SOLDE_AN = l.DEBIT_AN - l.CREDIT_AN;
    }
    l.BAL_REV = c.BAL_REV;
    l.CPT_CPT_COL = c.CPT_CPT_COL;
    if (p.TVADE) {
      // Sort rank for the VAT layout: customers 1, their sub-totals 2, suppliers 3, their
      // sub-totals 4, the rest 5. CalculerCumuls also recognises sub-totals by ranks 2 and 4.
      l.CPT_ORDRE = l.CPT_CATEG == "C" ? "1" : l.CPT_CATEG == "F" ? "3" : "5";
      if (l.CPT_CATEG == "C" || l.CPT_CATEG == "F") {
        // For example, collective 411, type E and category C give "411EC", so one collective can
        // have separate sub-totals for each VAT type.
        const std::string cle = l.CPT_CPT_COL + l.TYPE_TVA + l.CPT_CATEG;
        const auto [t, nouveau] = totauxParCle.try_emplace(cle, totaux.size());
        if (nouveau) {
          TTotalCol total;
          total.CPT_CODE = !l.CPT_CPT_COL.empty() ? l.CPT_CPT_COL : l.CPT_CATEG == "C" ? "41" : "40";
          // An attached collective decides the sub-total's code, and its prefix then outweighs the
          // account's category: a supplier attached to 411 is totalled among the customers.
          // Without a collective, the category gives 41 or 40.
          if ((l.CPT_CPT_COL.empty() && l.CPT_CATEG == "C") || Commence(l.CPT_CPT_COL, "41")) {
            total.CYC_CODE = "E";
            total.CPT_CATEG = "C";
            total.CPT_ORDRE = "2";
          } else if ((l.CPT_CPT_COL.empty() && l.CPT_CATEG == "F") || Commence(l.CPT_CPT_COL, "40")) {
            total.CYC_CODE = "C";
            total.CPT_CATEG = "F";
            total.CPT_ORDRE = "4";
          } else {
            // A collective outside 40 and 41: the sub-total follows the accounts of its category.
            total.CPT_CATEG = l.CPT_CATEG;
            total.CYC_CODE = l.CPT_CATEG == "C" ? "E" : "C";
            total.CPT_ORDRE = l.CPT_CATEG == "C" ? "2" : "4";
          }
          total.TYPE_TVA = l.TYPE_TVA;
          totaux.push_back(total);
        }
        // Taken only after the possible push_back, which could move the elements and leave an
        // earlier reference dangling.
        TTotalCol& total = totaux[t->second];
        total.DEB_PER0 += l.DEB_PER[0];
        total.CRE_PER0 += l.CRE_PER[0];
        total.DEB_PER1 += l.DEB_PER[1];
        total.CRE_PER1 += l.CRE_PER[1];
        total.DEB_PER2 += l.DEB_PER[2];
        total.CRE_PER2 += l.CRE_PER[2];
        total.DEBIT_AN += l.DEBIT_AN;
        total.CREDIT_AN += l.CREDIT_AN;
      }
    }
    const auto r = revisions.find(l.CPT_CODE);
    if (r != revisions.end()) {
      // Comes after the sub-totals, which are therefore grouped by the category read from the
      // balance table. An empty category in BALANCE leaves the line's own in place.
      if (!r->second.CPT_CATEG.empty()) l.CPT_CATEG = r->second.CPT_CATEG;
      l.BAL_REV = r->second.BAL_REV;
      l.COL_CODE_REV = r->second.COL_CODE_REV;
      l.COL_CODE_SUP = r->second.COL_CODE_SUP;
    }
    // An empty status becomes "-", which Filtrer treats like "N", as not revised. VisaSup is
    // raised as soon as one line with a status also carries a supervisor's code.
    if (l.BAL_REV.empty()) {
      l.BAL_REV = "-";
      l.COL_CODE_REV = "-";
    } else if (!l.COL_CODE_SUP.empty()) {
      p.VisaSup = true;
    }
  }
  // Appended after the loop, because growing FLignes inside it would invalidate the reference to
  // the current line.
  for (const TTotalCol& t : totaux) {
    TLigneBalCpt l;
    l.CYC_CODE = t.CYC_CODE;
    l.CPT_CATEG = t.CPT_CATEG;
    l.CPT_CODE = t.CPT_CODE;
    l.TYPE_TVA = t.TYPE_TVA;
    l.CPT_ORDRE = t.CPT_ORDRE;
    l.CPT_LIB = t.TYPE_TVA == "E" ? "Ss total - TVA sur les encais." : "Ss total - TVA sur les débits";
    l.DEB_PER[0] = t.DEB_PER0;
    l.CRE_PER[0] = t.CRE_PER0;
    l.DEB_PER[1] = t.DEB_PER1;
    l.CRE_PER[1] = t.CRE_PER1;
    l.DEB_PER[2] = t.DEB_PER2;
    l.CRE_PER[2] = t.CRE_PER2;
    for (int i = 0; i < 3; ++i) l.SOLDE_PER[i] = l.DEB_PER[i] - l.CRE_PER[i];
    l.CPT_COL = true;
    l.DEBIT_AN = t.DEBIT_AN;
    l.CREDIT_AN = t.CREDIT_AN;
    l.SOLDE_AN = t.DEBIT_AN - t.CREDIT_AN;
    FLignes.push_back(std::move(l));
  }
  // Must precede the totals, which run over FVisibles and so cover only the lines kept by the
  // filters.
  Filtrer();

  if (KELLog::EstActive())
    KELLog::Ecrire(MethodeTraceCpt, "AjouterEnreg et ValiderEnreg dans TMP_CUMULSSOUSCLASSE, TMP_CUMULSCLASSE");
  TTraceCoupee trace;
  TAttente attente("AttenteChargementCumuls");
  attente.SetTexte("Chargement des cumuls...");
  attente.SurTraitement = [this, &attente](TAttente*) { CalculerCumuls(attente); };
  attente.Executer();
}

// Rebuilds the list of visible positions without removing anything from FLignes. The filters
// combine: failing a single one hides the line.
void TDataModuleBalanceCompte::Filtrer() {
  const TParametresEditionBalCpt& p = FParametresEdition;
  FVisibles.clear();
  for (size_t i = 0; i < FLignes.size(); ++i) {
    const TLigneBalCpt& l = FLignes[i];
    if (p.SoldeCompte == TSoldeN && l.SOLDE_PER[0] == Currency()) continue;
    // Hidden only if both balances are zero; a line at 0 for the first period and 50 for the
    // second stays.
    if (p.SoldeCompte == TSoldeNN1 && l.SOLDE_PER[0] == Currency() && l.SOLDE_PER[1] == Currency()) continue;
    if (p.CompteNonRevise && l.BAL_REV != "N" && l.BAL_REV != "-") continue;
    if (p.CompteNonSupervise && !l.COL_CODE_SUP.empty()) continue;
    if (p.TVAEncais && l.TYPE_TVA != "E") continue;
    // Tests the movements, not the balance: 100 debit against 100 credit balances to zero but
    // still counts as moved.
    if (p.ExclureCompteNonMouv && l.DEB_PER[0] == Currency() && l.CRE_PER[0] == Currency()) continue;
    FVisibles.push_back(i);
  }
  // All three layouts return the same tuple type, as the lambda requires; an empty string
  // neutralises a part that the layout does not sort on.
  auto cle = [this, &p](size_t i) {
    const TLigneBalCpt& l = FLignes[i];
    if (p.TVAEncais) return std::tuple(std::string(), std::string(), l.CPT_CODE, std::string());
    if (p.TVADE) return std::tuple(l.CPT_ORDRE, l.CPT_CATEG, l.CPT_CODE, l.TYPE_TVA);
    return std::tuple(std::string(), l.CPT_CATEG, l.CPT_CODE, std::string());
  };
  std::stable_sort(FVisibles.begin(), FVisibles.end(), [&cle](size_t a, size_t b) { return cle(a) < cle(b); });
}

// Recomputes every total from the visible lines, starting from zero, so a second call does not add
// to the first.
void TDataModuleBalanceCompte::CalculerCumuls(TAttente& Attente) {
  const TParametresEditionBalCpt& p = FParametresEdition;
  FTableauCumuls.fill(Currency());
  FCumulsClasse.clear();
  FCumulsSousClasse.clear();
  FCumulsCollectifs.clear();
  Attente.SetValeurMax(static_cast<int>(FVisibles.size()));
  int position = 0;
  for (size_t i : FVisibles) {
    Attente.SetPosition(++position);
    const TLigneBalCpt& l = FLignes[i];
    try {
      const balances::TMontantsCumul m =
          balances::MontantsCumul(l.DEB_PER, l.CRE_PER, l.SOLDE_PER, p.PeriodeBalCpt, p.MonnaieBalCompte, true);
      auto ajouter = [&](std::map<std::string, TCumulRacine>& Table, const std::string& Racine) {
        Ajouter(Table, Racine, m, l);
      };
      // With TotalSSClasse, general account 601000 goes under "60", otherwise under "6". Customers
      // and suppliers keep one character in both cases.
      ajouter(FCumulsSousClasse, l.CPT_CATEG == "G" && p.TotalSSClasse ? l.CPT_CODE.substr(0, 2) : l.CPT_CODE.substr(0, 1));
      // Sub-total lines repeat amounts already carried by their accounts, so adding them here
      // would count those amounts twice in the class and collective totals.
      if (!Commence(l.CPT_ORDRE, "2") && !Commence(l.CPT_ORDRE, "4")) {
        ajouter(FCumulsClasse, l.CPT_CODE.substr(0, 1));
        if (p.TVADE) ajouter(FCumulsCollectifs, l.CPT_CODE.substr(0, 2));
      }
      if (l.CPT_CATEG == "G") {
        const char c = l.CPT_CODE.empty() ? ' ' : l.CPT_CODE[0];
        // General accounts of classes 1 to 5 use the block starting at 0, all others the block
        // starting at 10, an empty code included. For 601000, g is 10 and its opening balance goes
        // into slot 17.
        const size_t g = c >= '1' && c <= '5' ? 0 : 10;
        balances::AjouterGroupe(FTableauCumuls, g, m);
        FTableauCumuls[g + 6] += m.Solde2;
        FTableauCumuls[g + 7] += l.SOLDE_AN;
        FTableauCumuls[g + 8] += l.DEBIT_AN;
        FTableauCumuls[g + 9] += l.CREDIT_AN;
      }
    } catch (const std::exception&) {
      // Replaces the original error with one naming the account, which ends the accumulation at
      // that line.
      throw EGestion(Format("Erreur de calcul de cumul sur le compte \"%s\" !", l.CPT_CODE));
    }
  }
  // The third block is the sum of the first two, slot by slot: slot 27 is slot 7 plus slot 17. It
  // can only be filled once all lines are in.
  for (size_t k = 0; k < 10; ++k) FTableauCumuls[20 + k] = FTableauCumuls[k] + FTableauCumuls[10 + k];
}

// Single instance created on the first call and shared by all callers, so parameters and results
// remain in place from one use to the next.
TDataModuleBalanceCompte& DataModuleBalanceCompte() {
  static TDataModuleBalanceCompte instance;
  return instance;
}

}  // namespace kel
