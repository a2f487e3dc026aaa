// The visas of the revision balance's lines (see the header).
#include "revision/workspace/VisasBalance.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "revision/NotesCompte.h"
#include "revision/ledger/MarquesRevision.h"

#include "revision/workspace/SQLEspace.h"

namespace kel {

using espace::AliasDossier;
using espace::Jet;

namespace visas {


// The accounts of a collective line, as a condition on COMPTE.
std::string ComptesDuCollectif(const std::string& Code) {
  // Codes 41 and 40 do not match a value of CPT_CPT_COL. They gather the accounts of category C or
  // F that have no collective, and both the empty and the NULL test are needed because a
  // comparison with NULL is not true in SQL.
  if (Code == "41") return "(COMPTE.CPT_CATEG = \"C\") AND ((COMPTE.CPT_CPT_COL = \"\") OR (COMPTE.CPT_CPT_COL IS NULL))";
  if (Code == "40") return "(COMPTE.CPT_CATEG = \"F\") AND ((COMPTE.CPT_CPT_COL = \"\") OR (COMPTE.CPT_CPT_COL IS NULL))";
  return "(COMPTE.CPT_CPT_COL = " + Jet(Code) + ")";
}

}  // namespace visas

using namespace visas;

// The sets only have meaning against the rows they were compared with, so all four are emptied
// together.
void TListesVisas::Vider() {
  Revise.clear();
  Supervise.clear();
  ReviseColDif.clear();
  SuperviseColDif.clear();
}

// The inequality is an exclusive or: a loaded flag of true with the account listed gives false,
// and a loaded false with it listed gives true.
bool TListesVisas::EtatVisa(bool Revision, const TVisaLigne& L) const {
  const std::set<std::string>& liste = Revision ? Revise : Supervise;
  return (Revision ? L.Revise : L.Supervise) != (liste.count(L.CptCode) > 0);
}

// Here c is "listed as changed" and b the loaded flag, so b == c means the visa is now off and b
// != c that it is on. An empty CollabVisa never forces a visa that is already on to be written
// again.
bool TListesVisas::VisaAModifier(bool Revision, bool Viser, const TVisaLigne& L, const std::string& CollabVisa) const {
  const bool c = (Revision ? Revise : Supervise).count(L.CptCode) > 0;
  const bool b = Revision ? L.Revise : L.Supervise;
  if (Viser) return b == c || (!CollabVisa.empty() && CollabVisa != ValeurMarqueRevision());
  return b != c;
}

// Coming back to the loaded flag removes the account from the changed list, leaving it adds it. A
// line loaded unrevised is inserted when revised and erased when the visa is taken off again.
void TListesVisas::MajListesVisa(bool Revision, const TVisaLigne& L, bool Viser) {
  std::set<std::string>& liste = Revision ? Revise : Supervise;
  std::set<std::string>& autre = Revision ? ReviseColDif : SuperviseColDif;
  const bool b = Revision ? L.Revise : L.Supervise;
  const std::string& collab = Revision ? L.ColRev : L.ColSup;
  if (Viser == b) {
    liste.erase(L.CptCode);
    // The flag is as loaded but the collaborator shown in the loaded row is no longer the right
    // one, which the flag lists alone could not tell.
    if (Viser && collab != ValeurMarqueRevision()) autre.insert(L.CptCode);
  } else {
    liste.insert(L.CptCode);
  }
}

void MajCompteursCycle(TCompteursCycles& Compteurs, bool Revision, const std::string& Cycle, bool Viser,
                       const std::string& Suffixe) {
  const size_t s = IndiceSuffixe(Suffixe);
  // The cycle comes before "*", so a missing cycle row raises its error while the total is still
  // untouched.
  for (const std::string& code : {Cycle, std::string("*")}) {
    TCompteursCycle& c = Compteurs.Positionner(code);
    int32_t& oui = Revision ? c.NbRev[s] : c.NbSup[s];
    int32_t& non = Revision ? c.NbNonRev[s] : c.NbNonSup[s];
    // The references choose the direction once. With 4 revised and 6 not, putting a visa gives 5
    // and 5, and taking it off gives 3 and 7.
    int32_t& plus = Viser ? oui : non;
    int32_t& moins = Viser ? non : oui;
    ++plus;
    if (moins > 0) --moins;
  }
}

int32_t PourcentageRevise(const TCompteursCycle& L, const std::string& Suffixe) {
  // Both exercises must be empty to give 100. A row that counts accounts only under the other
  // suffix goes on and gets 0 below.
  if (L.NbRev[0] == 0 && L.NbRev[1] == 0 && L.NbNonRev[0] == 0 && L.NbNonRev[1] == 0) return 100;
  const size_t s = IndiceSuffixe(Suffixe);
  // The product by 100 is done on 64 bits, since 30,000,000 accounts would already overflow 32.
  const int64_t r = L.NbRev[s], u = L.NbNonRev[s];
  if (r + u == 0) return 0;
  const int32_t p = static_cast<int32_t>(r * 100 / (r + u));
  // The division truncates: 299 of 300 gives 99, so 100 means that all are revised, while 1 of 300
  // gives 0 and is raised to 1 to show that work has begun.
  return p == 0 && r > 0 ? 1 : p;
}

int32_t ImageNoeudCycle(const TMarquesCycle& M, const TCompteursCycle& L, const std::string& Suffixe, bool AvecNote) {
  // The order of the tests is the priority of the images: the cycle marks win over the counters,
  // and supervalidation over validation.
  if (M.Ligne && M.Survalide) return AvecNote ? 36 : 35;
  if (M.Ligne && M.Valide) return AvecNote ? 38 : 37;
  // This comes before the percentage, so a row with no account left to supervise, an empty one
  // included, does not reach the bands below.
  if (L.NbNonSup[IndiceSuffixe(Suffixe)] == 0) return AvecNote ? 28 : 18;
  const int32_t p = PourcentageRevise(L, Suffixe);
  // The bands without a note are 1 to 24 for image 19, 25 to 49 for 21, 50 to 74 for 23, 75 to 99
  // for 25, then 100 for 34.
  if (p <= 0) return AvecNote ? 3 : -1;
  if (p < 25) return AvecNote ? 20 : 19;
  if (p < 50) return AvecNote ? 22 : 21;
  if (p < 75) return AvecNote ? 24 : 23;
  if (p < 100) return AvecNote ? 26 : 25;
  return AvecNote ? 5 : 34;
}

TVisasBalance::TVisasBalance() {
  // The kel:: prefix is needed because the member ReviserCompte would hide the free function.
  // Suffixe is read at each call, so it may be set after construction, but the captured pointer
  // stays bound to this object and a copy would still read the source's suffix.
  EcrireRevision = [this](const std::string& Compte, bool Viser) { kel::ReviserCompte(Compte, Viser, !Suffixe.empty()); };
  EcrireSupervision = [this](const std::string& Compte, bool Viser) {
    kel::SuperviserCompte(Compte, Viser, !Suffixe.empty());
  };
}

std::string TVisasBalance::RefusRevision(TTypeLigneBalance Type, const TVisaLigne& L) const {
  if (EstLigneTotal(Type) || L.CptCode.empty()) return std::string();
  // The pending note is tested before AutoriserRSUP, so that right does not lift this refusal.
  if (!AutoriserRevisionCompte(L.CptCode)) return "Vous ne pouvez pas réviser un compte ayant une note en suspens non réglée !";
  if (AutoriserRSUP) return std::string();
  // An account line is answered from the loaded flag and the changed list, without a query.
  if (Type == tlbCompte)
    return Listes.EtatVisa(false, L) ? "Vous ne pouvez pas réviser ce compte car il est supervisé !" : std::string();
  // One row is enough to refuse the collective, so only the end of the result is tested. CPT_COL =
  // FALSE keeps the collective accounts themselves out.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT BALANCE.CPT_CODE FROM BALANCE INNER JOIN COMPTE ON BALANCE.CPT_CODE = COMPTE.CPT_CODE "
                            "WHERE (COMPTE.CPT_COL = FALSE) AND (BALANCE.COL_CODE_SUP%s <> \"\") AND "
                            "(BALANCE.COL_CODE_SUP%s IS NOT NULL) AND ",
                            Suffixe, Suffixe) +
                         ComptesDuCollectif(L.CptCode));
  return q->Eof() ? std::string() : "Vous ne pouvez pas réviser ce collectif car un de ses comptes est supervisé !";
}

std::string TVisasBalance::RefusSupervision(const TVisaLigne& L) const {
  // AutoriserRSUP plays no part here, and a line without an account code is not refused.
  if (!L.CptCode.empty() && !AutoriserRevisionCompte(L.CptCode))
    return "Vous ne pouvez pas superviser un compte ayant une note en suspens non réglée !";
  return std::string();
}

bool TVisasBalance::ReviserCompte(const TVisaLigne& L, bool Reviser, const std::string& CycleSelectionne) {
  const bool rev = Listes.VisaAModifier(true, Reviser, L, L.ColRev);
  // Taking the revision off takes an existing supervision off with it. Putting it leaves the
  // supervision alone.
  const bool sup = !Reviser && Listes.VisaAModifier(false, false, L, std::string());
  if (!rev && !sup) return false;
  // A visa given again in place of another collaborator's leaves the account where it was in the counters.
  const bool change = Listes.EtatVisa(true, L) != Reviser;
  // The mark is written first, so an exception here leaves counters and lists as they were.
  EcrireRevision(L.CptCode, Reviser);
  if (rev && change) MajCompteursCycle(Compteurs, true, L.Cycle, Reviser, Suffixe);
  if (sup) MajCompteursCycle(Compteurs, false, L.Cycle, false, Suffixe);
  // The lists change last because rev, sup and change are all worked out from their former
  // content.
  if (rev) Listes.MajListesVisa(true, L, Reviser);
  if (sup) Listes.MajListesVisa(false, L, false);
  // The counters moved on the account's own cycle, but the marks to take back are those of the
  // selected one.
  TContexteCycle c;
  c.Cycle = CycleSelectionne;
  c.Suffixe = Suffixe;
  c.AutoriserRSUP = AutoriserRSUP;
  c.AccesEntreprise = AccesEntreprise;
  const TAvertissement avertir = [this](const std::string& Texte) {
    if (Avertir) Avertir(Texte);
  };
  const TMarquesCycle m = MarquesCycle(CycleSelectionne, Suffixe);
  // Both tests use the marks read once above, so taking back the supervalidation does not alter
  // the decision on the validation.
  if (m.Ligne && m.Survalide) ValiderCycle(c, false, false, avertir);
  if (m.Ligne && m.Valide) ValiderCycle(c, false, true, avertir);
  return true;
}

bool TVisasBalance::SuperviserCompte(const TVisaLigne& L, bool Superviser) {
  if (!Listes.VisaAModifier(false, Superviser, L, L.ColSup)) return false;
  // This must be read before MajListesVisa changes the answer. The lists are updated even without
  // a change of state, to record a replaced collaborator.
  const bool change = Listes.EtatVisa(false, L) != Superviser;
  EcrireSupervision(L.CptCode, Superviser);
  if (change) MajCompteursCycle(Compteurs, false, L.Cycle, Superviser, Suffixe);
  Listes.MajListesVisa(false, L, Superviser);
  return true;
}

void TVisasBalance::ViserCollectif(const std::string& Code, bool Revision, bool Viser, const std::string& CycleSelectionne) {
  const std::string marque = Jet(Viser ? ValeurMarqueRevision() : std::string());
  std::string set;
  if (Revision) {
    set = Format("BAL_REV%s = ", Suffixe) + (Viser ? "\"O\"" : "\"N\"") + Format(", COL_CODE_REV%s = ", Suffixe) + marque;
    // As for a single account, a revision taken off does not leave a supervision behind.
    if (!Viser) set += Format(", COL_CODE_SUP%s = \"\"", Suffixe);
  } else {
    if (!Viser && AutoriserRSUP && MarquesCycle(CycleSelectionne, Suffixe).Survalide) {
      TContexteCycle c;
      c.Cycle = CycleSelectionne;
      c.Suffixe = Suffixe;
      c.AutoriserRSUP = true;
      ValiderCycle(c, false, false, [this](const std::string& Texte) {
        if (Avertir) Avertir(Texte);
      });
    }
    set = Format("COL_CODE_SUP%s = ", Suffixe) + marque;
  }
  // The subquery reads COMPTE, which the condition needs since its columns carry that table's
  // name.
  const std::string requete = "UPDATE BALANCE SET " + set +
                              " WHERE CPT_CODE IN (SELECT CPT_CODE FROM COMPTE WHERE (CPT_COL = FALSE) AND " +
                              ComptesDuCollectif(Code) + ")";
  KELBdd::ExecuterSQL("DB_D_COMPTA", requete);
  // The statement goes past the open table, which would otherwise keep showing the former visas.
  if (TKELTable* brute = DataModuleBDDCompta().TableBALANCEBrute(); brute != nullptr && brute->Active())
    KELBdd::RafraichirTables({brute});
  if (DossierWebConnecte(false)) KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), requete);
  // The number of accounts really moved is not known here, so the counters are read again instead
  // of stepped. Listes is left as it is.
  Compteurs.Charger();
}

std::string QuestionVisaCollectif(bool Revision, bool Viser, const std::string& Code) {
  if (Revision)
    return Format("Etes-vous sûr de vouloir %sréviser l'ensemble des comptes du collectif %s ?", Viser ? "" : "dé", Code);
  return Viser ? Format("Etes-vous sûr de vouloir superviser l'ensemble des comptes du collectif %s ?", Code)
               : Format("Etes-vous sûr de vouloir supprimer la supervision de l'ensemble des comptes du collectif %s ?", Code);
}

}  // namespace kel
