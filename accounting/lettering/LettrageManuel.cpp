// The rules of the manual lettering window (see the header).
#include "accounting/lettering/LettrageManuel.h"

#include <algorithm>
#include <tuple>
#include <memory>

#include "accounting/lettering/LettrageAutomatique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/IGenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

namespace {

// Walks the letterable accounts, shows one account's lines with running balances, and letters or
// unletters the rows picked. ChargerComptes fills the account list, a move sets the current index,
// and ChargerLignes must then be called to read the lines, since the moves alone leave the grid as
// it was. Toggling rows keeps a mode, a count and a balance up to date, and Bouton turns these
// into the action allowed. That action goes to the lettering engine or, when unsaved lines take
// part, to the local generator, and the lines are then read again, which also clears the
// selection.
const char* const BaseManuelle = "DB_D_COMPTA";

// A scanned bank statement's reference.
bool EstReferenceQVB(const std::string& Reference) { return Reference.rfind("QVB-SFT-", 0) == 0; }

}  // namespace

// The selection mark replaces the code, so it takes part in the sort on column 6: in ascending
// order unlettered rows come first (empty text), then the selected ones, then the codes made of
// letters.
std::string TLigneLettrageManu::LE_LET_TEMP() const {
  if (LE_SELECT) return "##";
  return LE_LETP1 && !LE_LET.empty() ? LE_LET + "*" : LE_LET;
}

// ---- Accounts ----------------------------------------------------------------------------------------------------

bool TLettrageManuel::ChargerComptes() {
  std::string requete =
      "SELECT BALANCE.CPT_CODE, BALANCE.CPT_CATEG, CPT_LIB, CPT_LETTRABLE, BAL_DEB_N, BAL_CRE_N, CPT_TYPE_TVA "
      "FROM BALANCE INNER JOIN COMPTE ON BALANCE.CPT_CODE = COMPTE.CPT_CODE ";
  requete += AutoriserFonctionDossier(CodeCollaborateur(), "CPCC", CodeDossierEnCours())
                 ? "WHERE (CPT_LETTRABLE = \"O\") "
                 : "WHERE (CPT_LETTRABLE = \"O\") AND ((BALANCE.CPT_CATEG = \"C\") OR (BALANCE.CPT_CATEG = \"F\")) ";
  requete += "ORDER BY BALANCE.CPT_CATEG, BALANCE.CPT_CODE";
  FComptes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseManuelle, requete);
  for (q->First(); !q->Eof(); q->Next())
    FComptes.push_back({q->FieldByName("CPT_CODE").AsString(), q->FieldByName("CPT_CATEG").AsString(),
                        q->FieldByName("CPT_LIB").AsString(), q->FieldByName("CPT_TYPE_TVA").AsString()});
  // The position, the lines and the memory of local letterings all refer to the former list, so
  // they are dropped together. The grid stays empty until ChargerLignes runs.
  FIndiceCompte = 0;
  FLignes.clear();
  FLocauxTotal.clear();
  FLocauxPartiel.clear();
  return !FComptes.empty();
}

// The HAVING clause keeps an account that has a non-zero amount on both sides: debits 0 and 120
// with credits 0 and 50 pass, the same debits with credits all at 0 do not. A negative amount is
// enough alone, because it can offset a positive one on its own side. The result depends on
// AfficherLettreesTotalement at the time of the call, so it must be rebuilt when that option
// changes.
void TLettrageManuel::ChargerComptesLettrables() {
  FLettrables.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseManuelle, std::string("SELECT L.CPT_CODE AS CODE FROM (LIGNE_ECRITURE AS L INNER JOIN COMPTE AS C ON C.CPT_CODE = "
                         "L.CPT_CODE) INNER JOIN ECRITURE AS E ON E.ECR_CODE = L.ECR_CODE WHERE ((E.ECR_REF IS NULL) OR "
                         "(E.ECR_REF NOT IN (\"SIMU_REP\", \"SIMU_EXT\"))) AND C.CPT_LETTRABLE = \"O\" ") +
                 (AfficherLettreesTotalement ? "" : "AND (L.LE_LET = \"\" OR L.LE_LET IS NULL OR L.LE_LET_PARTIEL = TRUE) ") +
                 "GROUP BY L.CPT_CODE HAVING ((MAX(L.LE_DEB_PIV) <> 0 OR MIN(L.LE_DEB_PIV) <> 0) AND (MAX(L.LE_CRE_PIV) "
                 "<> 0 OR MIN(L.LE_CRE_PIV) <> 0)) OR MIN(L.LE_DEB_PIV) < 0 OR MIN(L.LE_CRE_PIV) < 0");
  for (q->First(); !q->Eof(); q->Next()) FLettrables.insert(q->FieldByName("CODE").AsString());
}

const std::string& TLettrageManuel::CompteCourant() const {
  // The method returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string aucun;
  return FIndiceCompte < FComptes.size() ? FComptes[FIndiceCompte].Code : aucun;
}

// The index goes to the first account before the search, so a key that matches nothing also ends
// there. With "411" the first code in list order that begins with 411 is taken, and list order is
// category before code.
void TLettrageManuel::AllerA(const std::string& Compte) {
  FIndiceCompte = 0;
  if (Compte.empty()) return;
  for (size_t i = 0; i < FComptes.size(); ++i)
    if (FComptes[i].Code.compare(0, Compte.size(), Compte) == 0) {
      FIndiceCompte = i;
      return;
    }
}

bool TLettrageManuel::AllerAuCompte(const std::string& Compte) {
  for (size_t i = 0; i < FComptes.size(); ++i)
    if (FComptes[i].Code == Compte) {
      FIndiceCompte = i;
      return true;
    }
  return false;
}

bool TLettrageManuel::Precedent(bool Eviter) {
  const size_t depart = FIndiceCompte;
  // The index is lowered before the test, so the current account is never a candidate and the
  // unsigned counter stops at 0 without wrapping.
  for (size_t i = FIndiceCompte; i > 0;) {
    --i;
    if (!Eviter || FLettrables.count(FComptes[i].Code) > 0) {
      FIndiceCompte = i;
      return true;
    }
  }
  FIndiceCompte = depart;
  return false;
}

bool TLettrageManuel::Suivant(bool Eviter) {
  const size_t depart = FIndiceCompte;
  for (size_t i = FIndiceCompte + 1; i < FComptes.size(); ++i) {
    if (!Eviter || FLettrables.count(FComptes[i].Code) > 0) {
      FIndiceCompte = i;
      return true;
    }
  }
  FIndiceCompte = depart;
  return false;
}

// ---- Lines --------------------------------------------------------------------------------------------------

void TLettrageManuel::ChargerLignes() {
  FLignes.clear();
  const std::string compte = CompteCourant();
  if (compte.empty()) return;
  // The separate IS NULL test is needed because in SQL a comparison with NULL is not true: without
  // it, entries that have no reference would vanish from the grid.
  std::string requete =
      "SELECT ECRITURE.ECR_CODE, LE_CODE, LE_JOUR, LE_PIECE, LE_FACTURE, LE_LET, COMPTE.CPT_CODE, LE_LIB, LE_DEB_PIV, "
      "LE_CRE_PIV, LE_DEB_ORG, LE_CRE_ORG, LE_GED, ECR_GED, LE_LET_PARTIEL, ECR_MON, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_INTRA_COMM, LE_LETP1, ECR_REF, ECR_MOIS, "
      "ECR_ANNEE, JOURNAL.JNL_CODE, JNL_NATURE FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN (COMPTE INNER JOIN "
      "LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON "
      "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE (COMPTE.CPT_CODE = " + KELValSQLJet::Instance().Texte(compte) +
      ") AND ((ECR_REF IS NULL) OR ((ECR_REF <> \"SIMU_REP\") AND (ECR_REF <> \"SIMU_EXT\")))";
  if (!AfficherLettreesTotalement) requete += " AND ((LE_LET = \"\") OR (LE_LET IS NULL) OR (LE_LET_PARTIEL = TRUE))";
  // The chronological order serves more than display: the revision boundary is the first line met
  // past the date, and the flag for an unlettered line accumulates in this same order.
  requete += " ORDER BY ECR_ANNEE, ECR_MOIS, LE_JOUR, JOURNAL.JNL_CODE, LE_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseManuelle, requete);
  Currency debits, credits;
  bool negatif = false, nonLettree = false;
  FLeCodeDateRevision = 0;
  FFinExercice = FinExercice();
  const TDateTime revision = DateRevision();
  // Stored lines and lines of the local generator both pass through here, so totals, flags and the
  // revision boundary cover the two sources alike. It depends on the order of the calls, as each
  // line sees what the earlier ones left.
  const auto ajouter = [&](TLigneLettrageManu l) {
    // Lettered fully in the entry being keyed: its code comes when the entry is stored.
    if (FLocauxTotal.count(l.LE_CODE) > 0) return;
    // The base does not hold this code yet, so the remembered one replaces whatever was read.
    if (auto p = FLocauxPartiel.find(l.LE_CODE); p != FLocauxPartiel.end()) {
      l.LE_LET = p->second;
      l.LE_LET_PARTIEL = true;
    }
    l.LE_SOLDE = l.LE_DEB_PIV - l.LE_CRE_PIV;
    if (l.LE_LET.empty()) nonLettree = true;
    // Once an unlettered line is met the flag stays set for the lines after it: lettered,
    // unlettered, lettered gives false, true, true.
    l.AU_MOINS_UNE_LIGNE_NON_LET = nonLettree;
    // Absolute values are added so that opposite amounts on one side do not cancel: debits of 100
    // and -100 give 200, not 0. A total of zero therefore means that the side has no movement at
    // all.
    debits += l.LE_DEB_PIV < Currency() ? -l.LE_DEB_PIV : l.LE_DEB_PIV;
    credits += l.LE_CRE_PIV < Currency() ? -l.LE_CRE_PIV : l.LE_CRE_PIV;
    negatif = negatif || l.LE_DEB_PIV < Currency() || l.LE_CRE_PIV < Currency();
    if (FLeCodeDateRevision == 0 && revision != 0 && l.LE_DATE > revision) FLeCodeDateRevision = l.LE_CODE;
    FLignes.push_back(std::move(l));
  };
  const int lus = q->RecordCount();
  int position = 0;
  if (SurChargementLigne) SurChargementLigne(0, lus);
  for (q->First(); !q->Eof(); q->Next()) {
    if (SurChargementLigne) SurChargementLigne(++position, lus);
    TLigneLettrageManu l;
    l.LE_CODE = q->FieldByName("LE_CODE").AsInteger();
    l.ECR_CODE = q->FieldByName("ECR_CODE").AsInteger();
    TDateTime date = 0;
    TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                  q->FieldByName("LE_JOUR").AsInteger(), date);
    l.LE_DATE = date;
    l.JNL_CODE = q->FieldByName("JNL_CODE").AsString();
    l.JNL_NATURE = q->FieldByName("JNL_NATURE").AsInteger();
    l.LE_PIECE = q->FieldByName("LE_PIECE").AsString();
    l.LE_FACTURE = q->FieldByName("LE_FACTURE").AsString();
    l.LE_LIB = q->FieldByName("LE_LIB").AsString();
    l.CPT_CODE = q->FieldByName("CPT_CODE").AsString();
    l.LE_DEB_PIV = q->FieldByName("LE_DEB_PIV").AsCurrency();
    l.LE_CRE_PIV = q->FieldByName("LE_CRE_PIV").AsCurrency();
    l.LE_DEB_ORG = q->FieldByName("LE_DEB_ORG").AsCurrency();
    l.LE_CRE_ORG = q->FieldByName("LE_CRE_ORG").AsCurrency();
    l.REF_GED = q->FieldByName("LE_GED").AsString() + q->FieldByName("ECR_GED").AsString();
    // NULL and empty text both mean unlettered, and the rest of the class tests just for an empty
    // code.
    l.LE_LET = q->FieldByName("LE_LET").IsNull() ? std::string() : q->FieldByName("LE_LET").AsString();
    l.LE_LET_PARTIEL = q->FieldByName("LE_LET_PARTIEL").AsBoolean();
    l.LE_LETP1 = q->FieldByName("LE_LETP1").AsBoolean();
    l.ECR_REF = q->FieldByName("ECR_REF").AsString();
    l.ECR_MON = q->FieldByName("ECR_MON").AsString();
    l.CPT_TYPE_TVA = q->FieldByName("CPT_TYPE_TVA").AsString();
    l.CPT_COMPTE_REF = q->FieldByName("CPT_COMPTE_REF").AsString();
    l.CPT_INTRA_COMM = q->FieldByName("CPT_INTRA_COMM").AsBoolean();
    ajouter(std::move(l));
  }
  // The lines of the entry being keyed, after the stored ones: one pair of amounts serves both columns.
  if (GenEcritureLocal != nullptr) {
    const TEcriture e = GenEcritureLocal->GetEcriture();
    for (int32_t i = 0; i < GenEcritureLocal->GetNbLignes(); ++i) {
      const TLigneEcriture le = GenEcritureLocal->LLignes(i);
      // A positive code marks a stored line, which belongs to the query above; taking it here as
      // well could show it twice.
      if (le.CPT_CODE != compte || le.LE_CODE > 0) continue;
      // The same filter as in the query, applied in memory because these lines do not come from
      // the base.
      if (!AfficherLettreesTotalement && !le.LE_LET.empty() && !le.LE_LET_PARTIEL) continue;
      TLigneLettrageManu l;
      l.LE_CODE = le.LE_CODE;
      l.ECR_CODE = e.ECR_CODE;
      TDateTime date = 0;
      TryEncodeDate(e.ECR_ANNEE, e.ECR_MOIS, le.LE_JOUR, date);
      l.LE_DATE = date;
      l.JNL_CODE = e.JNL_CODE;
      l.LE_PIECE = le.LE_PIECE;
      l.LE_FACTURE = le.LE_FACTURE;
      l.LE_LIB = le.LE_LIB;
      l.CPT_CODE = le.CPT_CODE;
      l.LE_DEB_PIV = l.LE_DEB_ORG = le.LE_DEB_ORG;
      l.LE_CRE_PIV = l.LE_CRE_ORG = le.LE_CRE_ORG;
      l.REF_GED = le.LE_GED + e.ECR_GED;
      l.LE_LET = le.LE_LET;
      l.LE_LET_PARTIEL = le.LE_LET_PARTIEL;
      l.LE_LETP1 = le.LE_LETP1;
      l.ECR_REF = e.ECR_REF;
      // A zero character has to become an empty string, since a string built from it would have a
      // length of 1 and would not test as empty.
      l.ECR_MON = e.ECR_MON == '\0' ? std::string() : std::string(1, e.ECR_MON);
      ajouter(std::move(l));
    }
  }
  // Nothing left to letter: the account leaves the letterable list.
  if ((debits == Currency() || credits == Currency()) && !negatif) FLettrables.erase(compte);
  CalculerSoldes();
  // The reload brings the lines back in date order, so the column and direction last chosen are
  // applied again. This also recomputes the running balances for the rows' final order.
  RetrierDernier();
  // The new lines are all unselected, so the count, balance and mode of the former selection must
  // go with the old ones.
  ReinitialiserSelection();
}

// Both balances follow the current row order and must be recomputed after each sort. The second
// one skips every row with a code, partial ones included. For 100 unlettered, -100 lettered and
// -100 unlettered, the first runs 100, 0, -100 and the second 100, 100, 0.
void TLettrageManuel::CalculerSoldes() {
  Currency cumul, sansLet;
  for (TLigneLettrageManu& l : FLignes) {
    cumul += l.LE_SOLDE;
    if (l.LE_LET.empty()) sansLet += l.LE_SOLDE;
    l.LE_SOLDE_CUM = cumul;
    l.LE_SOLDE_CUM_SANS_LET = sansLet;
  }
}

void TLettrageManuel::Trier(int Colonne) {
  // The range check also protects TitresColonnes, which uses the stored column as an index into
  // its twelve titles.
  if (Colonne == 7 || Colonne == 9 || Colonne < 0 || Colonne > 11) return;
  const bool desc = Colonne == FDerColTrier ? !FOrdreTrieDesc : false;
  TrierSans(Colonne, desc);
}

void TLettrageManuel::TrierSans(int Colonne, bool Desc) {
  FDerColTrier = Colonne;
  FOrdreTrieDesc = Desc;
  // Builds one comparable key whatever the column's type: texts use the first part, amounts the
  // second. For column 0 the comparison below settles the date beforehand, so the journal and then
  // the line code decide between lines of the same day.
  const auto cle = [Colonne](const TLigneLettrageManu& L) -> std::tuple<std::string, double, int64_t> {
    switch (Colonne) {
      case 0: return {L.JNL_CODE, L.LE_DATE, L.LE_CODE};
      case 1: return {L.JNL_CODE, 0, 0};
      case 2: return {L.LE_PIECE, 0, 0};
      case 3: return {L.LE_FACTURE, 0, 0};
      case 4: return {L.LE_LIB, 0, 0};
      case 5: return {"", L.LE_DEB_PIV.EnDouble(), 0};
      case 6: return {L.LE_LET_TEMP(), 0, 0};
      case 8: return {"", L.LE_CRE_PIV.EnDouble(), 0};
      case 10: return {"", L.MT_PIV().EnDouble(), 0};
      default: return {"", L.MT_ORG().EnDouble(), 0};
    }
  };
  // The stable sort leaves rows with equal keys in their previous order, so sorting by date and
  // then by journal keeps the dates in order within each journal.
  std::stable_sort(FLignes.begin(), FLignes.end(), [&](const TLigneLettrageManu& A, const TLigneLettrageManu& B) {
    auto a = cle(A), b = cle(B);
    if (Colonne == 0) {
      // The date first, then the journal and the line.
      if (A.LE_DATE != B.LE_DATE) return Desc ? A.LE_DATE > B.LE_DATE : A.LE_DATE < B.LE_DATE;
    }
    // Descending order swaps the operands instead of negating the result: a negated test would be
    // true for equal keys, which breaks the strict ordering that the sort requires.
    return Desc ? b < a : a < b;
  });
  CalculerSoldes();
}

std::vector<std::string> TLettrageManuel::TitresColonnes() const {
  std::vector<std::string> titres = {"Date",   "Jnl",     "Pièce",  "N° de facture", "Libellé",     "Débit",
                                     "Lettrage", "G.",   "Crédit", "Solde cumulé",  "Montant", "Montant org."};
  if (FDerColTrier == 6) titres[6] = "Let.";
  titres[static_cast<size_t>(FDerColTrier)] += FOrdreTrieDesc ? " <" : " >";
  return titres;
}

// The result for a missing line is beyond any row, so Basculer and RenduCellule refuse it through
// their own bounds checks.
size_t TLettrageManuel::IndiceLigne(int32_t LeCode) const {
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i].LE_CODE == LeCode) return i;
  return SIZE_MAX;
}

TRenduCelluleLettrage TLettrageManuel::RenduCellule(size_t Ligne, int Colonne, bool SelectionGrille) const {
  TRenduCelluleLettrage r;
  if (Ligne >= FLignes.size()) return r;
  const TLigneLettrageManu& l = FLignes[Ligne];
  if (!SelectionGrille)
    r.Fond = FFinExercice != 0 && l.LE_DATE > FFinExercice
                 ? TGestionCouleur::StringToColorVR("JAUNE_VR")
                 : KELUtilsTheme::ObtenirCouleurFondCellule(ktcAlternatif, clWindow);
  switch (Colonne) {
    case 0: r.Texte = DateToStr(l.LE_DATE); break;
    case 1: r.Texte = l.JNL_CODE; break;
    case 2: r.Texte = l.LE_PIECE; break;
    case 3: r.Texte = l.LE_FACTURE; break;
    case 4: r.Texte = l.LE_LIB; break;
    case 5: r.Montant = true, r.Texte = KELFormater::Nombre(l.LE_DEB_PIV, ktcMonnetaireSansZero); break;
    case 8: r.Montant = true, r.Texte = KELFormater::Nombre(l.LE_CRE_PIV, ktcMonnetaireSansZero); break;
    case 9: r.Montant = true, r.Texte = KELFormater::Nombre(l.LE_SOLDE_CUM, ktcMonnetaireSansZero); break;
    case 10: r.Montant = true, r.Texte = KELFormater::Nombre(l.MT_PIV(), ktcMonnetaireSansZero); break;
    case 11: r.Montant = true, r.Texte = KELFormater::Nombre(l.MT_ORG(), ktcMonnetaireSansZero); break;
    case 6:
      if (!l.LE_SELECT) {
        // The row is not selected here, so the text is the code with its possible star and never
        // the selection mark.
        r.Texte = l.LE_LET_TEMP();
        if (l.LE_LET_PARTIEL && !l.LE_LET.empty()) {
          r.Police = SelectionGrille ? TGestionCouleur::StringToColorVR("ORANGE_VR") : clRed;
          r.PoliceForcee = true;
        } else {
          r.Police = clGreen;
        }
      } else if (FTypeLettrage != tlAucun) {
        if (l.LE_LET_PARTIEL && !l.LE_LET.empty()) {
          r.Icone = "Lettrage_partiel";
        } else if (FTypeLettrage == tlLettrage) {
          r.Icone = "OK_Selectionner";
        } else {
          r.Texte = FCodeDelettrage;
          r.Icone = "Retirer_tout";
        }
      }
      break;
    case 7:
      // REF_GED starts with the line's own reference, so the prefix test sees the entry's
      // reference only when the line's is blank.
      if (EstLienGED(Trim(l.REF_GED)))
        r.Icone = "GED";
      else if (EstReferenceQVB(Trim(l.REF_GED)))
        r.Icone = "ReleveQVB";
      break;
    default: break;
  }
  // The marked line is the first one past the revision date. In ascending order the boundary lies
  // above it; in descending order the later lines come before it, so the boundary lies below.
  if (FDerColTrier == 0 && FLeCodeDateRevision != 0 && l.LE_CODE == FLeCodeDateRevision)
    r.TraitRevision = FOrdreTrieDesc ? -1 : 1;
  return r;
}

// ---- Selection ---------------------------------------------------------------------------------------------------

void TLettrageManuel::DefinirTypeLettrage(TTypeLettrage Type, const std::string& Code) {
  FTypeLettrage = Type;
  // The code is written when an unlettering starts and is not cleared by ReinitialiserSelection,
  // so it has a meaning only while the mode is tlDelettrage.
  if (Type == tlDelettrage) FCodeDelettrage = Code;
}

// The rows' own LE_SELECT marks are not touched here. The caller must have cleared them, as
// Annuler does, or replaced the rows, as ChargerLignes does; otherwise marks and counters
// disagree.
void TLettrageManuel::ReinitialiserSelection() {
  FEcart = Currency();
  FTypeLettrage = tlAucun;
  FCodeLettragePartiel.clear();
  FCompteurLetPartiel = 0;
  FNbLigneSelect = 0;
}

// Keeps the balance equal to the sum of the selected rows: a debit of 120 and a credit of 100
// leave 20. The row must not be selected already, or it would count twice, so each caller checks
// this first. Setting the mode is also left to the caller.
void TLettrageManuel::Selectionner(TLigneLettrageManu& L) {
  ++FNbLigneSelect;
  FEcart += L.LE_SOLDE;
  L.LE_SELECT = true;
  if (L.LE_LET_PARTIEL && !L.LE_LET.empty()) {
    FCodeLettragePartiel = L.LE_LET;
    ++FCompteurLetPartiel;
  }
}

void TLettrageManuel::Deselectionner(TLigneLettrageManu& L) {
  --FNbLigneSelect;
  FEcart -= L.LE_SOLDE;
  L.LE_SELECT = false;
  // Without any row left the mode is free again, so the next row toggled decides between lettering
  // and unlettering.
  if (FNbLigneSelect == 0) {
    FTypeLettrage = tlAucun;
    FCodeLettragePartiel.clear();
    FCompteurLetPartiel = 0;
  } else if (L.LE_LET_PARTIEL && !L.LE_LET.empty()) {
    // The code is held until its last selected row leaves; after that, rows of another partial
    // group can join the lettering.
    if (--FCompteurLetPartiel == 0) FCodeLettragePartiel.clear();
  }
}

bool TLettrageManuel::Basculer(size_t Index) {
  if (Index >= FLignes.size()) return false;
  TLigneLettrageManu& l = FLignes[Index];
  const bool lettree = !l.LE_LET.empty();
  switch (FTypeLettrage) {
    case tlAucun:
      // The first row sets the mode: a lettered row, even a partial one, starts an unlettering of
      // its code, and an unlettered row starts a lettering.
      DefinirTypeLettrage(lettree ? tlDelettrage : tlLettrage, l.LE_LET);
      break;
    case tlLettrage:
      // A fully lettered row cannot enter a new lettering. A partial one can, provided that it
      // belongs to the partial group already in the selection, because the result can carry on
      // just one code.
      if (lettree && !l.LE_LET_PARTIEL) return false;
      if (lettree && !FCodeLettragePartiel.empty() && l.LE_LET != FCodeLettragePartiel) return false;
      break;
    case tlDelettrage:
      // Adding an unlettered row to a selected partial group turns the unlettering into a
      // lettering that extends the group. With rows of partial group "AB" selected, the new row
      // switches the mode and "AB" stays the code to reuse. In the other cases the row must carry
      // the code being unlettered.
      if (FCompteurLetPartiel > 0 && !lettree) {
        FTypeLettrage = tlLettrage;
      } else if (l.LE_LET != FCodeDelettrage) {
        return false;
      }
      break;
  }
  if (l.LE_SELECT)
    Deselectionner(l);
  else
    Selectionner(l);
  // Selecting changes the text this column sorts on. The rows may move, so an index or reference
  // taken before the call can now designate another line; IndiceLigne finds a line again by its
  // code.
  if (FDerColTrier == 6) RetrierDernier();
  return true;
}

void TLettrageManuel::SelectionnerTout() {
  if (FTypeLettrage == tlDelettrage) return;
  for (TLigneLettrageManu& l : FLignes) {
    if (!l.LE_LET.empty() || l.LE_SELECT) continue;
    // The mode is set inside the loop so that it stays unchanged when no row qualifies.
    FTypeLettrage = tlLettrage;
    Selectionner(l);
  }
}

void TLettrageManuel::DeselectionnerTout() {
  if (FTypeLettrage == tlDelettrage) return;
  for (TLigneLettrageManu& l : FLignes)
    if (l.LE_SELECT && (l.LE_LET.empty() || l.LE_LET_PARTIEL)) Deselectionner(l);
}

void TLettrageManuel::SelectionnerJusqua(size_t Index) {
  if (FTypeLettrage == tlDelettrage) return;
  // The range follows the order shown, not the dates, and an Index past the end covers the whole
  // grid. Lettered rows on the way, partial ones included, are passed over.
  for (size_t i = 0; i <= Index && i < FLignes.size(); ++i) {
    TLigneLettrageManu& l = FLignes[i];
    if (!l.LE_LET.empty() || l.LE_SELECT) continue;
    FTypeLettrage = tlLettrage;
    Selectionner(l);
  }
}

bool TLettrageManuel::SelectionnerGroupePossible(size_t Index) const {
  if (Index >= FLignes.size() || FLignes[Index].LE_LET.empty()) return false;
  const TLigneLettrageManu& l = FLignes[Index];
  switch (FTypeLettrage) {
    case tlAucun: return true;
    case tlLettrage: return l.LE_LET_PARTIEL && (FCodeLettragePartiel.empty() || FCodeLettragePartiel == l.LE_LET);
    case tlDelettrage: return l.LE_LET == FCodeDelettrage;
  }
  return false;
}

void TLettrageManuel::SelectionnerGroupe(size_t Index) {
  if (!SelectionnerGroupePossible(Index)) return;
  const std::string code = FLignes[Index].LE_LET;
  // Only a free selection becomes an unlettering. In a lettering already under way the mode is
  // kept, and the partial group's rows join it.
  if (FTypeLettrage == tlAucun) DefinirTypeLettrage(tlDelettrage, code);
  for (TLigneLettrageManu& l : FLignes)
    if (l.LE_LET == code && !l.LE_SELECT) Selectionner(l);
}

void TLettrageManuel::Annuler() {
  for (TLigneLettrageManu& l : FLignes) l.LE_SELECT = false;
  ReinitialiserSelection();
}

// ---- The lettering button ----------------------------------------------------------------------------------

TLettrageManuel::TEtatBouton TLettrageManuel::Bouton(size_t Courante) const {
  if (FTypeLettrage == tlAucun) {
    if (Courante < FLignes.size() && !FLignes[Courante].LE_LET.empty())
      return {"&Delettrer (" + FLignes[Courante].LE_LET + ")", true};
    return {"&Lettrer", false};
  }
  // Without partial lettering, an action needs a balanced selection in both modes.
  if (!GestionLetPartiel) {
    const bool actif = FEcart == Currency();
    return {FTypeLettrage == tlLettrage ? std::string("&Lettrer") : "&Delettrer (" + FCodeDelettrage + ")", actif};
  }
  if (FTypeLettrage == tlLettrage) {
    // A lettering matches lines with each other, so a single row is not enough.
    if (FNbLigneSelect < 2) return {"&Lettrer", false};
    // Rows of 120 and -100 leave 20 and give a partial lettering. A balanced selection that
    // includes a partial group is labelled partial too, in line with the choice made in
    // LettrerSelection.
    return {FEcart != Currency() || !FCodeLettragePartiel.empty() ? "&Lettrer partiel." : "&Lettrer", true};
  }
  // A full group balances to zero, so a remaining difference shows that some of its rows are not
  // selected. A partial group need not balance and is accepted as it is.
  return {FCompteurLetPartiel != 0 ? std::string("&Delettrer partiel.") : "&Delettrer (" + FCodeDelettrage + ")",
          FEcart == Currency() || FCompteurLetPartiel > 0};
}

// The flag is needed because the balance is also zero while no unlettered row has been met, when
// there would be nothing to letter.
bool TLettrageManuel::LettrerJusquaPossible(size_t Index) const {
  return Index < FLignes.size() && FTypeLettrage != tlDelettrage && FLignes[Index].LE_SOLDE_CUM_SANS_LET == Currency() &&
         FLignes[Index].AU_MOINS_UNE_LIGNE_NON_LET;
}

TDictionnaireLeCodeDateLet TLettrageManuel::Selection() const {
  TDictionnaireLeCodeDateLet lignes;
  for (const TLigneLettrageManu& l : FLignes)
    if (l.LE_SELECT) lignes[l.LE_CODE] = l.LE_DATE;
  return lignes;
}

bool TLettrageManuel::ContrepartiePossible(size_t Courante) const {
  if (FTypeLettrage == tlLettrage && FEcart != Currency()) return true;
  return FNbLigneSelect == 0 && Courante < FLignes.size() && FLignes[Courante].LE_LET_PARTIEL &&
         !FLignes[Courante].LE_LET.empty();
}

void TLettrageManuel::SelectionnerPartielPourContrepartie(size_t Index) {
  if (FNbLigneSelect != 0 || Index >= FLignes.size() || !FLignes[Index].LE_LET_PARTIEL || FLignes[Index].LE_LET.empty())
    return;
  const std::string code = FLignes[Index].LE_LET;
  FEcart = Currency();
  // The mode is lettering here, whereas SelectionnerGroupe would start an unlettering from the
  // same row: the counterpart is meant to complete the group, and ContrepartiePossible accepts a
  // difference just in this mode.
  FTypeLettrage = tlLettrage;
  for (TLigneLettrageManu& l : FLignes)
    if (l.LE_LET == code && !l.LE_SELECT) Selectionner(l);
}

void TLettrageManuel::SuivreLettrageLocal(const TDictionnaireLeCodeDateLet& Lignes, const std::string& CodePartiel) {
  for (const auto& [leCode, date] : Lignes) {
    // An empty code means a full lettering, which hides every line given. For a partial one,
    // unsaved lines are left out because ChargerLignes reads their code from the generator itself;
    // stored lines need it remembered here.
    if (CodePartiel.empty())
      FLocauxTotal.insert(leCode);
    else if (leCode > 0)
      FLocauxPartiel[leCode] = CodePartiel;
  }
}

void TLettrageManuel::Lettrer(size_t Courante, const std::function<bool(const std::string&)>& Confirmer) {
  if (FTypeLettrage == tlAucun) {
    if (Courante < FLignes.size() && !FLignes[Courante].LE_LET.empty())
      DelettrerGroupeConfirme(FLignes[Courante].LE_LET, Confirmer);
    return;
  }
  // The button's own rule is checked again, so the action cannot run in a state where the button
  // is shown inactive.
  if (!Bouton(Courante).Actif) return;
  LettrerSelection();
}

void TLettrageManuel::LettrerJusqua(size_t Index) {
  if (!LettrerJusquaPossible(Index)) return;
  // Earlier choices are dropped first, since a partial row or a row further down would change the
  // balance that was just found to be zero.
  Annuler();
  SelectionnerJusqua(Index);
  LettrerSelection();
}

void TLettrageManuel::LettrerSelection() {
  const std::string compte = CompteCourant();
  TLettrage moteur(compte, Currency(), -1, 0);
  moteur.SetAffecterTVAEncDec(AffecterTVAEncDec);
  const TDictionnaireLeCodeDateLet lignes = Selection();
  // The table is filled before the lettering runs on the same engine object, from the selected
  // rows that pass both tests below, and is keyed by the line code as text.
  if (AffecterTVAEncDec) {
    moteur.CreerTableTVAEncDec();
    for (const TLigneLettrageManu& l : FLignes) {
      if (!l.LE_SELECT || l.JNL_NATURE >= 4) continue;
      if (!SoumisTVAEncaissement(l.ECR_MON, l.CPT_CODE, l.CPT_TYPE_TVA, l.CPT_INTRA_COMM, l.CPT_COMPTE_REF)) continue;
      TLigneTVAEncDec t;
      t.LECODE = std::to_string(l.LE_CODE);
      t.CPTCODE = l.CPT_CODE;
      t.JNLNATURE = l.JNL_NATURE;
      t.LIBELLE = l.LE_LIB;
      t.DEBIT = l.LE_DEB_PIV;
      t.CREDIT = l.LE_CRE_PIV;
      moteur.TableTVAEncDec()->emplace(t.LECODE, t);
    }
  }
  // One unsaved line is enough to send the whole selection to the generator: codes 1520 and -2 go
  // there together, the stored line included.
  const bool local = GenEcritureLocal != nullptr && std::any_of(lignes.begin(), lignes.end(),
                                                                [](const auto& L) { return L.first < 0; });
  if (FTypeLettrage == tlLettrage) {
    // A balanced selection still counts as partial when it holds a partial code. When partial
    // lettering is off, the checks made by the callers have already ensured a zero balance.
    const bool total = !GestionLetPartiel || (FEcart == Currency() && FCodeLettragePartiel.empty());
    if (total) {
      if (local) {
        GenEcritureLocal->AjouterLettrage(compte, lignes, "", GestionLetPartiel);
        for (const auto& [code, date] : lignes) FLocauxTotal.insert(code);
      } else
        moteur.LettrerLignes(lignes, Currency());
    } else {
      if (AffecterTVAEncDec) moteur.SetAutoriserGenerationTVAEncDec(true);
      if (local) {
        // The generator is given an explicit code: the one of the partial group being extended or,
        // failing that, the one following the engine's last. On the engine path the code is passed
        // as it stands, even empty.
        const std::string code =
            FCodeLettragePartiel.empty() ? LettrageSuivant(moteur.DernierLettrage()) : FCodeLettragePartiel;
        GenEcritureLocal->AjouterLettrage(compte, lignes, code, GestionLetPartiel);
        for (const auto& [leCode, date] : lignes)
          if (leCode > 0) FLocauxPartiel[leCode] = code;
      } else {
        moteur.LettrerLignesPartiel(lignes, FCodeLettragePartiel);
      }
    }
    if (moteur.TableTVAEncDec() != nullptr && SurGenerationTVA) SurGenerationTVA(*moteur.TableTVAEncDec());
  } else if (FTypeLettrage == tlDelettrage) {
    moteur.DelettrerLignes(lignes);
  }
  // The reload replaces all rows and clears the selection, so indexes and references held by the
  // caller no longer apply.
  ChargerLignes();
}

void TLettrageManuel::DelettrerGroupeConfirme(const std::string& Code,
                                              const std::function<bool(const std::string&)>& Confirmer) {
  // Confirmer must be set, as calling an empty std::function throws. A refusal leaves the lines
  // and the selection untouched.
  if (!Confirmer(Format("Etes-vous sûr de vouloir délettrer le groupe \"%s\" ?", Code))) return;
  const std::string compte = CompteCourant();
  bool local = false;
  // The unsaved lines are looked for now, while the grid still shows the group.
  for (const TLigneLettrageManu& l : FLignes) local = local || (l.LE_LET == Code && l.LE_CODE <= 0);
  {
    // The settlements lose their marks while their lines still carry the code; both or neither stay.
    TEcrituresLettrage ecritures;
    TDelettrage(compte, Currency(), -1, 0).DevalidationReglement(Code);
    TLettrage(compte, Currency(), -1, 0).DelettrerGroupe(Code, true);
    ecritures.Valider();
  }
  // The generator is changed after the stored part has gone through, so an exception raised there
  // leaves the entry being keyed as it was.
  if (local && GenEcritureLocal != nullptr) GenEcritureLocal->SupprimerLettrage(compte, Code);
  ChargerLignes();
}

}  // namespace kel
