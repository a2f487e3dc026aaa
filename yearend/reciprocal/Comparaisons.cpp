// The comparison of reciprocal accounts (see Comparaisons.h).
#include "yearend/reciprocal/Comparaisons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "yearend/reciprocal/OutilsReciproques.h"

namespace kel {

using namespace reciproques;

namespace {

// Compares account balances of the current dossier with those of parallel dossiers, line by line.
// Stored lines pass through Verifier, which tidies the tables, then ChargerComparaisons fills
// Lignes; Poster refreshes a line after a change, and EnregistrerComparaisons rewrites the tables
// from Lignes. FParallele holds one parallel dossier at a time, so a query on
// AliasCompteReciproque answers for the dossier opened last and must come after the opening of the
// right one. Writes to the current dossier are grouped in a TBlocEcriture that ends with Terminer.
constexpr const char* AliasDossier = "DB_D_COMPTA";

// SQL gives NULL, not zero, for a SUM over no rows, hence the null test: an account without
// entries counts as zero.
Currency SommeArrondie(TKELQuery& Q, const char* Champ) {
  if (Q.Eof() || Q.FieldByName(Champ).IsNull()) return Currency();
  return KELFormater::ArrondiMonnetaire(Q.FieldByName(Champ).AsFloat());
}
void EcrireDossier(const std::string& Requete) { KELBdd::ExecuterSQL(AliasDossier, Requete); }

std::string JoindreTextes(const std::vector<std::string>& Valeurs, const std::string& Sep) {
  std::string r;
  for (const std::string& v : Valeurs) r += (r.empty() ? "" : Sep) + v;
  return r;
}
// Splits a ";" list, dropping blanks: "12; ;15" gives 12 and 15. At the last code find returns
// npos, which min brings back to the size, so debut ends one past it and the loop stops; an empty
// list makes one turn and yields nothing.
std::vector<std::string> CodesListe(const std::string& Liste) {
  std::vector<std::string> r;
  size_t debut = 0;
  while (debut <= Liste.size()) {
    const size_t fin = std::min(Liste.find(';', debut), Liste.size());
    const std::string code = Trim(Liste.substr(debut, fin - debut));
    if (!code.empty()) r.push_back(code);
    debut = fin + 1;
  }
  return r;
}

// NC_CODE of a new note of the parallel dossier.
int32_t ProchainCodeNote() {
  // Reads the parallel dossier open at that moment, so the number is valid for an insertion into
  // that one only.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasCompteReciproque, "SELECT MAX(NC_CODE) AS DERNIER FROM NOTES_COMPTE");
  return (q->Eof() ? 0 : Entier(*q, "DERNIER")) + 1;
}

}  // namespace

TDateTime DateFinComparaison() {
  // The revision date counts only from the start of the year up to, but not including, its end.
  // For a year from 1 January to 31 December, a revision on 30 June stops the comparison there;
  // one dated the following February falls back to 31 December.
  const TDateTime r = DateRevision();
  return DebutExercice() <= r && r < FinExercice() ? r : FinExercice();
}

// An empty result means that no account with CPT_COL false has this code. An account without a
// label gets a substitute text, so that it isn't mistaken for a missing one: saving and purging
// drop the lines whose label is empty.
std::string IntituleCompte(const std::string& Alias, const std::string& Compte) {
  // Whatever alias isn't that of the current dossier is taken as the parallel one.
  const std::string alias = Alias == AliasDossier ? AliasDossier : AliasCompteReciproque;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(alias, "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE = " +
                                                                 Jet().Texte(Compte) + " AND CPT_COL = FALSE");
  if (q->Eof()) return {};
  const std::string lib = Texte(*q, "CPT_LIB");
  return lib.empty() ? "Compte n° " + Compte : lib;
}

bool CompteAvecNote(const std::string& Alias, const std::string& Compte) {
  const std::string alias = Alias == AliasDossier ? AliasDossier : AliasCompteReciproque;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(alias, "SELECT COUNT(*) AS NB FROM NOTES_COMPTE WHERE CPT_CODE = " + Jet().Texte(Compte));
  return !q->Eof() && Entier(*q, "NB") > 0;
}

// Links documents to an account and returns how many rows were written. Each entry starts with the
// document id, ended by the first ";" or by the end of the text; entries with a blank id are
// skipped.
int32_t EnregistrerDocumentsCompte(const std::vector<std::string>& Entrees, const std::string& Compte, const std::string& FctCode,
                                   TDateTime DateFin) {
  if (Compte.empty()) return 0;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  int32_t ecrits = 0;
  for (const std::string& entree : Entrees) {
    const std::string id = Trim(entree.substr(0, entree.find(';')));
    if (id.empty()) continue;
    const int32_t daaId = StrToInt(id);
    std::string libelle, chemin;
    LireDocumentGED(daaId, libelle, chemin);
    // A document without a path of its own takes the one of the filing plan for FctCode. The two
    // other results of that reading aren't used.
    if (chemin.empty()) {
      int32_t idPlan = -1;
      bool automatique = false;
      LirePlanClassement(FctCode, chemin, idPlan, automatique);
    }
    EcrireDossier(Format("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, ARBOGED_CH, DCPT_LIB, DCPT_DATE, DOC_INCLUS_DA) VALUES (%s, %d, %s, %s, %s, FALSE)",
                         Jet().Texte(Compte).c_str(), daaId, Jet().Texte(NormaliserCheminGED(chemin)).c_str(), Jet().Texte(libelle).c_str(),
                         Jet().LaDate(DateFin).c_str()));
    ++ecrits;
  }
  bloc.Terminer();
  return ecrits;
}

// Tells whether the account has an entry dated Date or later in a journal of nature 0. Only
// accounts beginning with 1 to 5, C or F can answer yes; the others return false without a query.
bool ExisteReportANouveau(const std::string& Alias, const std::string& Compte, TDateTime Date) {
  if (Compte.empty()) return false;
  const char c = Compte[0];
  if (!((c >= '1' && c <= '5') || c == 'C' || c == 'F')) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Alias, "SELECT COUNT(*) AS NB FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN "
             "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE LIGNE_ECRITURE.CPT_CODE = " +
                 Jet().Texte(Compte) + " AND JOURNAL.JNL_NATURE = 0 AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= " +
                 Jet().LaDate(Date));
  return !q->Eof() && Entier(*q, "NB") > 0;
}

// Both dates are read once, at construction: a revision date changed afterwards doesn't move the
// period of an existing object.
TComparaisonComptes::TComparaisonComptes() : TComparaisonComptes(DebutExercice(), DateFinComparaison()) {}

TComparaisonComptes::TComparaisonComptes(TDateTime Debut, TDateTime Fin) : FDebut(Debut), FFin(Fin) {}

// Debits less credits, so a debit balance is positive. Both bounds are included. Archive selects
// the HISTO_ tables, and the upper bound is FFin in both cases; only the start is given by the
// caller.
Currency TComparaisonComptes::SommesPeriode(const std::string& Alias, const std::string& Compte, bool Archive, TDateTime Debut) {
  const std::string sql =
      Archive ? "SELECT SUM(HLE_DEB_PIV) AS DEB, SUM(HLE_CRE_PIV) AS CRE FROM HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON "
                "HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE WHERE HISTO_LIGNE_ECRITURE.CPT_CODE = " +
                    Jet().Texte(Compte) + " AND DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) >= " + Jet().LaDate(Debut) +
                    " AND DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) <= " + Jet().LaDate(FFin)
              : "SELECT SUM(LE_DEB_PIV) AS DEB, SUM(LE_CRE_PIV) AS CRE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE LIGNE_ECRITURE.CPT_CODE = " +
                    Jet().Texte(Compte) + " AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= " + Jet().LaDate(Debut) +
                    " AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + Jet().LaDate(FFin);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, sql);
  // Each sum is rounded before the subtraction, so the balance is a difference of two monetary
  // amounts and not of raw floating-point sums.
  return SommeArrondie(*q, "DEB") - SommeArrondie(*q, "CRE");
}

// The parallel dossier may have another current year than this one, so its start s decides where
// the entries are read. With a period from January to December 2023, a start in January 2024 means
// the archive alone, a start on 1 January 2023 or earlier the current tables alone, and a start in
// July 2023 both. The right dossier must already be open.
Currency TComparaisonComptes::SoldePeriodeCompte(const std::string& Alias, const std::string& Compte) {
  if (Alias == AliasDossier) return SommesPeriode(AliasDossier, Compte, false, FDebut);
  const TDateTime s = FParallele.DebutExercice(FParallele.Dossier());
  if (s > FFin) return SommesPeriode(AliasCompteReciproque, Compte, true, FDebut);
  const Currency courant = SommesPeriode(AliasCompteReciproque, Compte, false, FDebut);
  // An opening balance found in the current entries already carries the archived months; adding
  // the archive would count them twice.
  if (s <= FDebut || ExisteReportANouveau(AliasCompteReciproque, Compte, s)) return courant;
  return courant + SommesPeriode(AliasCompteReciproque, Compte, true, FDebut);
}

// Opening is skipped when dossier and firm are already the open ones, so consecutive lines on the
// same dossier share one opening.
void TComparaisonComptes::OuvrirDossierLigne(const TLigneComparaison& Ligne) {
  if (!FParallele.EstOuvert() || FParallele.Dossier() != Ligne.DosPara || FParallele.Cabinet() != Ligne.CabPara)
    FParallele.Ouvrir(Ligne.DosPara, Ligne.CabPara);
}

void TComparaisonComptes::Poster(TLigneComparaison& Ligne) {
  // A line whose account was cleared keeps nothing of the former one: it would be written back with its label.
  Ligne.LibCpt.clear();
  Ligne.SoldeCpt = Currency();
  Ligne.NoteCpt = false;
  if (!Ligne.Cpt.empty()) {
    Ligne.LibCpt = IntituleCompte(AliasDossier, Ligne.Cpt);
    Ligne.SoldeCpt = SoldePeriodeCompte(AliasDossier, Ligne.Cpt);
    Ligne.NoteCpt = CompteAvecNote(AliasDossier, Ligne.Cpt);
  }
  Ligne.LibCptPara.clear();
  Ligne.SoldeCptPara = Currency();
  Ligne.NoteCptPara = false;
  // The account means nothing without its dossier, so both are required. The opening comes first
  // because the three readings below go to whichever parallel dossier is open.
  if (!Ligne.CptPara.empty() && !Ligne.DosPara.empty()) {
    OuvrirDossierLigne(Ligne);
    Ligne.LibCptPara = IntituleCompte(AliasCompteReciproque, Ligne.CptPara);
    Ligne.SoldeCptPara = SoldePeriodeCompte(AliasCompteReciproque, Ligne.CptPara);
    // NotesAJour is tested first, so the notes of a parallel dossier that isn't up to date are
    // never queried.
    Ligne.NoteCptPara = FParallele.NotesAJour() && CompteAvecNote(AliasCompteReciproque, Ligne.CptPara);
  }
  // Reciprocal accounts should have opposite signs, so the gap is a sum: 1200 and -1200 give 0,
  // 1200 and -1150 give 50. A side left empty counts as zero.
  Ligne.Ecart = Ligne.SoldeCpt + Ligne.SoldeCptPara;
}

// A parallel account may appear once per parallel dossier. If another line already has it, this
// line's account is cleared, the line is refreshed and false is returned. An empty account is
// never a duplicate, and an Index out of range throws.
bool TComparaisonComptes::AffecterCompteParallele(size_t Index, const std::string& Compte) {
  TLigneComparaison& ligne = Lignes.at(Index);
  bool present = false;
  for (size_t i = 0; i < Lignes.size() && !present; ++i)
    present = i != Index && !Compte.empty() && Lignes[i].DosPara == ligne.DosPara && Lignes[i].CptPara == Compte;
  ligne.CptPara = present ? std::string() : Compte;
  Poster(ligne);
  return !present;
}

// Codes grow with creation and aren't shared, so lines of one lot keep their order of creation and
// the result doesn't depend on the sort being stable.
void TComparaisonComptes::Trier() {
  std::sort(Lignes.begin(), Lignes.end(), [](const TLigneComparaison& a, const TLigneComparaison& b) {
    return a.Lot != b.Lot ? a.Lot < b.Lot : a.Code < b.Code;
  });
}

// Returns the position after sorting, which needn't be the last: a line added to lot 1 lands
// before those of lot 2. Positions held by a caller from before the call may no longer match.
size_t TComparaisonComptes::Ajouter(TLigneComparaison Ligne) {
  Ligne.Code = ++FDernierCode;
  if (Ligne.Dos.empty()) Ligne.Dos = CodeDossierEnCours();
  Poster(Ligne);
  // Kept aside because the line is moved into the list, then serves to find it again after the
  // sort.
  const int32_t code = Ligne.Code;
  Lignes.push_back(std::move(Ligne));
  Trier();
  return static_cast<size_t>(std::find_if(Lignes.begin(), Lignes.end(), [&](const TLigneComparaison& l) { return l.Code == code; }) -
                             Lignes.begin());
}

void TComparaisonComptes::ChargerComparaisons() {
  // The working lines are replaced only once every stored line is loaded: a parallel dossier that cannot be opened
  // leaves them as they were, so that a later writing back cannot empty the stored lines.
  int32_t code = 0;
  std::vector<TLigneComparaison> lues;
  std::vector<int32_t> nums;
  {
    // All rows are read and the query is released before the second loop opens parallel dossiers
    // and runs its own queries. The sort brings the lines of one account and dossier together.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier, "SELECT CR_NUM, CR_LOT, CR_CPT, CR_CAB_PARA, CR_DOS_PARA, CR_CPT_PARA, CR_COMMENTAIRE FROM COMPTE_RECIPROQUE "
                      "ORDER BY CR_DOS, CR_CPT, CR_DOS_PARA, CR_CPT_PARA, CR_NUM");
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneComparaison l;
      l.Lot = Entier(*q, "CR_LOT");
      l.Dos = CodeDossierEnCours();
      l.Cpt = Texte(*q, "CR_CPT");
      l.CabPara = Texte(*q, "CR_CAB_PARA");
      l.DosPara = Texte(*q, "CR_DOS_PARA");
      l.CptPara = Texte(*q, "CR_CPT_PARA");
      l.Commentaire = q->FieldByName("CR_COMMENTAIRE").IsNull() ? std::string() : q->FieldByName("CR_COMMENTAIRE").AsString();
      // nums[i] stays the stored number of lues[i]. Code is numbered afresh, so it can't be used
      // to find the ticked entries of the line.
      nums.push_back(Entier(*q, "CR_NUM"));
      lues.push_back(std::move(l));
    }
  }
  // With nothing stored, the list still gets one blank line in lot 1 to fill in. Left blank, it
  // has no labels and so isn't written back.
  if (lues.empty()) {
    TLigneComparaison l;
    l.Code = 1;
    l.Dos = CodeDossierEnCours();
    l.Lot = 1;
    Lignes.assign(1, std::move(l));
    FDernierCode = 1;
    return;
  }
  for (size_t i = 0; i < lues.size(); ++i) {
    TLigneComparaison& l = lues[i];
    l.Code = ++code;
    // Opens the dossier when it differs from that of the line before, and in any case on the first
    // line. Poster then finds it open and doesn't open it again.
    if (!l.DosPara.empty() && (i == 0 || lues[i - 1].DosPara != l.DosPara)) FParallele.Ouvrir(l.DosPara, l.CabPara);
    Poster(l);
    std::vector<std::string> le, lep, hle;
    std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(
        AliasDossier, Format("SELECT LE_POINT, LE_PARA_POINT, HLE_PARA_POINT FROM DETAIL_CR_POINTAGE WHERE CR_NUM = %d ORDER BY DET_CODE", nums[i]));
    // Skips zero codes and keeps a repeated one once: 15, 0, 15 gives "15".
    auto ajouter = [](std::vector<std::string>& v, int32_t c) {
      if (c != 0 && std::find(v.begin(), v.end(), std::to_string(c)) == v.end()) v.push_back(std::to_string(c));
    };
    for (t->First(); !t->Eof(); t->Next()) {
      ajouter(le, Entier(*t, "LE_POINT"));
      ajouter(lep, Entier(*t, "LE_PARA_POINT"));
      ajouter(hle, Entier(*t, "HLE_PARA_POINT"));
    }
    l.LePoint = JoindreTextes(le, ";");
    l.LeParaPoint = JoindreTextes(lep, ";");
    l.HleParaPoint = JoindreTextes(hle, ";");
  }
  Lignes = std::move(lues);
  FDernierCode = code;
  Trier();
}

// Replaces the whole content of both tables by Lignes, so Lignes must have been loaded before.
// Stored numbers restart at 1 and have no link with Code.
bool TComparaisonComptes::EnregistrerComparaisons() {
  try {
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    EcrireDossier("DELETE FROM DETAIL_CR_POINTAGE");
    EcrireDossier("DELETE FROM COMPTE_RECIPROQUE");
    int32_t num = 0, det = 0;
    const std::string dossier = CodeDossierEnCours();
    for (const TLigneComparaison& l : Lignes) {
      // A label is empty when its account is blank or wasn't found, so only lines complete on both
      // sides are stored. The number is taken after this test and therefore has no holes.
      if (l.LibCpt.empty() || l.LibCptPara.empty()) continue;
      ++num;
      EcrireDossier(Format("INSERT INTO COMPTE_RECIPROQUE (CR_NUM, CR_LOT, CR_DOS, CR_CPT, CR_DOS_PARA, CR_CAB_PARA, CR_CPT_PARA, CR_RUPT, "
                     "CR_COMMENTAIRE) VALUES (%d, %d, %s, %s, %s, %s, %s, FALSE, %s)",
                     num, l.Lot, Jet().Texte(dossier).c_str(), Jet().Texte(l.Cpt).c_str(), Jet().Texte(l.DosPara).c_str(),
                     Jet().Texte(l.CabPara).c_str(), Jet().Texte(l.CptPara).c_str(), Jet().Texte(l.Commentaire).c_str()));
      // Each ticked code becomes a row with one of the three columns filled. If the second stored
      // line has "4;9" in LePoint and "7" in LeParaPoint, three rows carry CR_NUM 2; DET_CODE
      // keeps rising from one line to the next.
      for (const auto& [liste, colonne] : {std::pair{&l.LePoint, "LE_POINT"}, {&l.HleParaPoint, "HLE_PARA_POINT"}, {&l.LeParaPoint, "LE_PARA_POINT"}})
        for (const std::string& code : CodesListe(*liste))
          EcrireDossier(Format("INSERT INTO DETAIL_CR_POINTAGE (DET_CODE, CR_NUM, %s) VALUES (%d, %d, %d)", colonne, ++det, num, StrToInt(code)));
    }
    // Reached only when every statement went through. An exception skips it, shows the error and
    // returns false, with Lignes unchanged.
    bloc.Terminer();
    return true;
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(std::string("Erreur !\r\n") + e.what(), mtError, mbOKSeul);
    return false;
  }
}

void TComparaisonComptes::SupprimerDoublonsComparaison() {
  std::set<std::tuple<int32_t, std::string, std::string, std::string, std::string>> vus;
  std::vector<int32_t> doublons;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier, "SELECT CR_NUM, CR_LOT, CR_DOS, CR_CPT, CR_DOS_PARA, CR_CPT_PARA FROM COMPTE_RECIPROQUE ORDER BY CR_NUM");
    // emplace refuses a key already seen. As rows come by rising CR_NUM, the lowest number of each
    // group is the one kept. The firm isn't part of the key, so two lines that differ only by it
    // are duplicates.
    for (q->First(); !q->Eof(); q->Next())
      if (!vus.emplace(Entier(*q, "CR_LOT"), Texte(*q, "CR_DOS"), Texte(*q, "CR_CPT"), Texte(*q, "CR_DOS_PARA"), Texte(*q, "CR_CPT_PARA")).second)
        doublons.push_back(Entier(*q, "CR_NUM"));
  }
  if (doublons.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (int32_t n : doublons) EcrireDossier(Format("DELETE FROM COMPTE_RECIPROQUE WHERE CR_NUM = %d", n));
  bloc.Terminer();
}

// Finds the firm of parallel dossiers stored without one, by looking them up in the common base. A
// dossier unknown there is left as it is.
void TComparaisonComptes::RenseignerCabinetsParalleles() {
  std::vector<std::string> dossiers;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier, "SELECT DISTINCT CR_DOS_PARA FROM COMPTE_RECIPROQUE WHERE (CR_CAB_PARA IS NULL OR CR_CAB_PARA = \"\") "
                      "AND CR_DOS_PARA IS NOT NULL AND CR_DOS_PARA <> \"\"");
    for (q->First(); !q->Eof(); q->Next()) dossiers.push_back(Texte(*q, "CR_DOS_PARA"));
  }
  if (dossiers.empty()) return;
  std::map<std::string, std::string> cabinets;
  // Dossiers are looked up by groups of 100 to keep the IN list short: 250 of them make three
  // queries, of 100, 100 and 50.
  for (size_t debut = 0; debut < dossiers.size(); debut += 100) {
    std::string liste;
    for (size_t i = debut; i < std::min(dossiers.size(), debut + 100); ++i) liste += (liste.empty() ? "" : ", ") + Jet().Texte(dossiers[i]);
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_CODE, CAB_CODE FROM DOSSIER WHERE DOS_CODE IN (" + liste + ") ORDER BY CAB_CODE");
    // emplace keeps the first value, so with the sort on CAB_CODE a dossier present in several
    // firms gets the lowest firm code.
    for (q->First(); !q->Eof(); q->Next()) cabinets.emplace(Texte(*q, "DOS_CODE"), Texte(*q, "CAB_CODE"));
  }
  if (cabinets.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (const auto& [dos, cab] : cabinets)
    EcrireDossier("UPDATE COMPTE_RECIPROQUE SET CR_CAB_PARA = " + Jet().Texte(cab) + " WHERE CR_DOS_PARA = " + Jet().Texte(dos));
  bloc.Terminer();
}

// Lists the parallel dossiers that either aren't registered under their firm in the common base or
// have no D_COMPTA.MDB there. Each dossier is tested once, with the firm of its first line.
std::vector<std::string> TComparaisonComptes::DossiersParallelesAbsents() {
  std::vector<std::pair<std::string, std::string>> dossiers;  // dossier, firm of its first line
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier, "SELECT CR_DOS_PARA, CR_CAB_PARA FROM COMPTE_RECIPROQUE ORDER BY CR_DOS, CR_CPT, CR_DOS_PARA, CR_CPT_PARA, CR_NUM");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string dos = Texte(*q, "CR_DOS_PARA");
      if (dos.empty()) continue;
      if (std::none_of(dossiers.begin(), dossiers.end(), [&](const auto& d) { return d.first == dos; }))
        dossiers.emplace_back(dos, Texte(*q, "CR_CAB_PARA"));
    }
  }
  std::vector<std::string> absents;
  for (const auto& [dos, cab] : dossiers) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE CAB_CODE = " + Jet().Texte(cab) + " AND DOS_CODE = " + Jet().Texte(dos));
    if (q->Eof() || !BaseExiste("D_COMPTA.MDB", cab, dos)) absents.push_back(dos);
  }
  return absents;
}

// Loads only after the checks are accepted. False means that the user declined the deletion;
// Lignes is then untouched.
bool TComparaisonComptes::Ouvrir(bool PremierAffichage) {
  if (!Verifier(PremierAffichage)) return false;
  ChargerComparaisons();
  return true;
}

// The order matters: missing firms are filled in before absent dossiers are sought, since that
// search goes by firm and would take a line without one for absent.
bool TComparaisonComptes::Verifier(bool PremierAffichage) {
  SupprimerDoublonsComparaison();
  RenseignerCabinetsParalleles();
  if (PremierAffichage) {
    const std::vector<std::string> absents = DossiersParallelesAbsents();
    if (!absents.empty()) {
      // Any answer but yes stops here, before the absent dossiers' lines are deleted. The removal
      // of duplicates and the filling in of firms are already done by then.
      if (KelMessageDlg::Afficher(
              Format("Le ou les dossiers comptables suivants ne sont pas (ou plus) présents sur le cabinet parallèle renseigné :\r\n%s\r\n"
                     "Toutes les lignes de comparaison les concernant vont être supprimées.\r\nVoulez-vous continuer ?",
                     JoindreTextes(absents, ", ").c_str()),
              mtConfirmation, mbYesNo) != mrYes)
        return false;
      std::string liste;
      for (const std::string& d : absents) liste += (liste.empty() ? "" : ", ") + Jet().Texte(d);
      TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
      // The details go first: they are found through the lines of COMPTE_RECIPROQUE, which the
      // next statement deletes.
      EcrireDossier("DELETE FROM DETAIL_CR_POINTAGE WHERE CR_NUM IN (SELECT CR_NUM FROM COMPTE_RECIPROQUE WHERE CR_DOS_PARA IN (" + liste + "))");
      EcrireDossier("DELETE FROM COMPTE_RECIPROQUE WHERE CR_DOS_PARA IN (" + liste + ")");
      bloc.Terminer();
    }
  }
  return true;
}

// Refreshes the lines in place. The note flags and the gap are always redone; labels and balances,
// which cost more queries, only with Libelles. Purge then removes the lines lacking a label on
// either side, judged on the refreshed labels if both are asked for.
void TComparaisonComptes::RecalculerLignesComparaison(bool Libelles, bool Purge) {
  std::string precedent;
  // The step is left out of the loop header because erase already returns the next line; advancing
  // again would skip one.
  for (auto it = Lignes.begin(); it != Lignes.end();) {
    TLigneComparaison& l = *it;
    if (!l.Cpt.empty()) {
      l.NoteCpt = CompteAvecNote(AliasDossier, l.Cpt);
      if (Libelles) {
        l.LibCpt = IntituleCompte(AliasDossier, l.Cpt);
        l.SoldeCpt = SoldePeriodeCompte(AliasDossier, l.Cpt);
      }
    }
    if (!l.CptPara.empty() && !l.DosPara.empty()) {
      if (l.DosPara != precedent || !FParallele.EstOuvert()) OuvrirDossierLigne(l);
      precedent = l.DosPara;
      l.NoteCptPara = FParallele.NotesAJour() && CompteAvecNote(AliasCompteReciproque, l.CptPara);
      if (Libelles) {
        l.LibCptPara = IntituleCompte(AliasCompteReciproque, l.CptPara);
        l.SoldeCptPara = SoldePeriodeCompte(AliasCompteReciproque, l.CptPara);
      }
    }
    if (Purge && (l.LibCpt.empty() || l.LibCptPara.empty())) {
      it = Lignes.erase(it);
      continue;
    }
    l.Ecart = l.SoldeCpt + l.SoldeCptPara;
    ++it;
  }
}

// Copies the lines of one parallel dossier to another, all or none: a single account already
// present for the destination cancels everything. If the source has accounts 411 and 467 and the
// destination already has 467, 411 isn't copied either. Comments and ticked entries aren't carried
// over.
bool TComparaisonComptes::CopierLignesComparaison(const std::string& Source, const std::string& CabinetDest, const std::string& DossierDest,
                                                  int32_t Lot) {
  std::set<std::string> dejaLa;
  for (const TLigneComparaison& l : Lignes)
    if (l.DosPara == DossierDest) dejaLa.insert(l.CptPara);
  std::vector<TLigneComparaison> copies;
  for (const TLigneComparaison& l : Lignes) {
    if (l.DosPara != Source) continue;
    if (dejaLa.count(l.CptPara) != 0) {
      KelMessageDlg::Afficher(Format("Les comptes parallèles à copier sur %s sont déjà présents\r\nLa copie des lignes de comparaison est donc impossible.",
                                     DossierDest.c_str()),
                              mtWarning, mbOKSeul);
      return false;
    }
    TLigneComparaison c;
    c.Lot = Lot;
    c.Dos = l.Dos;
    c.Cpt = l.Cpt;
    c.CabPara = CabinetDest;
    c.DosPara = DossierDest;
    c.CptPara = l.CptPara;
    // Numbers used by a copy that is then cancelled aren't given back. The codes may have holes
    // but stay distinct.
    c.Code = ++FDernierCode;
    copies.push_back(std::move(c));
  }
  // Added after the loop, since growing Lignes while walking through it would invalidate the
  // iteration.
  for (TLigneComparaison& c : copies) Lignes.push_back(std::move(c));
  Trier();
  // The copies have no label or balance until this call. The purge then drops those whose account
  // doesn't exist in the destination, along with any other incomplete line of the list.
  RecalculerLignesComparaison(true, true);
  return true;
}

// Access rights are tested before the dossier is opened. After a positive answer it stays open,
// which EcrireNoteCompteParallele relies on.
bool TComparaisonComptes::DemanderNoteCompteParallele(const TLigneComparaison& Ligne) {
  if (!DroitDossierParallele(CodeCollaborateur(), Ligne.DosPara, Ligne.CabPara)) {
    KelMessageDlg::Afficher(MessageSansDroitDossierParallele, mtWarning, mbOKSeul);
    return false;
  }
  FParallele.Ouvrir(Ligne.DosPara, Ligne.CabPara);
  if (!FParallele.NotesAJour()) {
    KelMessageDlg::Afficher(
        Format("Le dossier parallèle \"%s\" n'étant pas à jour, l'accès au note de ce dernier ne peux se faire!", Ligne.DosPara.c_str()), mtWarning,
        mbOKSeul);
    return false;
  }
  const std::string question = CompteAvecNote(AliasCompteReciproque, Ligne.CptPara)
                                   ? "Il existe déjà au moins une note sur ce compte, voulez vous quand même en ajouter une ?"
                                   : "Voulez vous ajouter une note sur ce compte ?";
  return KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrNo;
}

// Writes into the parallel dossier currently open, without checking which one it is. A text made
// only of blanks writes nothing and returns false; otherwise the note opens with the code of the
// dossier it comes from.
bool TComparaisonComptes::EcrireNoteCompteParallele(const std::string& Compte, const std::string& Texte) {
  const std::string texte = Trim(Texte);
  if (texte.empty()) return false;
  const std::string note = "La note provient du dossier : " + CodeDossierEnCours() + "\r\n\r\n" + texte;
  // floor removes the time of day, which is the fractional part of a TDateTime, so the note is
  // dated by day.
  KELBdd::ExecuterSQL(AliasCompteReciproque, "INSERT INTO NOTES_COMPTE (NC_CODE, NC_NOTE, CPT_CODE, NC_COL, NC_DATE) VALUES (" +
                                                 std::to_string(ProchainCodeNote()) + ", " + Jet().Texte(note) + ", " + Jet().Texte(Compte) + ", " +
                                                 Jet().Texte(CodeCollaborateur()) + ", " + Jet().LaDate(std::floor(Now())) + ")");
  return true;
}

// One above the highest lot, without filling holes: lots 1, 2 and 5 give 6, an empty list gives 1.
int32_t TComparaisonComptes::ProchainNumeroLot() const {
  int32_t lot = 0;
  for (const TLigneComparaison& l : Lignes) lot = std::max(lot, l.Lot);
  return lot + 1;
}

// Gap of an account spread over several lines of a lot. Its own balance counts once and the
// parallel balances are all added: 1000 against -600 and -400 gives 0, though the two lines show
// 400 and 600. An index out of range or a line without account gives zero and an empty label.
Currency TComparaisonComptes::EcartCompte(size_t Index, std::string* Libelle) const {
  if (Libelle != nullptr) Libelle->clear();
  if (Index >= Lignes.size() || Lignes[Index].Cpt.empty()) return Currency();
  const TLigneComparaison& courante = Lignes[Index];
  Currency ecart = courante.SoldeCpt;
  for (const TLigneComparaison& l : Lignes)
    if (l.Lot == courante.Lot && l.Cpt == courante.Cpt) ecart += l.SoldeCptPara;
  if (Libelle != nullptr) *Libelle = courante.Cpt + " " + courante.LibCpt;
  return ecart;
}

// Adds the gaps as they stand in the lines, so it is only as fresh as the last Poster or
// RecalculerLignesComparaison.
Currency TComparaisonComptes::EcartTotal() const {
  Currency total;
  for (const TLigneComparaison& l : Lignes) total += l.Ecart;
  return total;
}

}  // namespace kel
