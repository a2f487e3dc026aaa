// The member list of a tax-consolidation group, its opening steps and its group result totals.
#include "yearend/corporatetax/group/GestSocMembres.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/group/GestSocMembresInterne.h"

namespace kel {

namespace groupeis {

// Keeps the members of a tax group in LISTE_SOCIETE_MEMBRE and their entered amounts, one row per
// grouping code, in DETAIL_SOC_MEMBRE, and adds up the group's totals by line code. The
// constructor reads the parent's dossier; the opening steps then give sort keys, drop members that
// no longer belong and read the parent's identity, which PreRemplirIdentites copies to a member.
// Entry and exit marks are written at once and decide which members count. The totals are running
// sums: the Raz methods must come before the methods that add to them, or amounts count twice.
std::string Lit(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
std::string LitBool(bool Valeur) { return KELValSQLJet::Instance().Booleen(Valeur); }

std::unique_ptr<TKELQuery> Requete(const std::string& Alias, const std::string& Sql) { return KELBdd::CreerRequete(Alias, Sql); }

std::string Chaine(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).AsString(); }
// A null mark reads as false, so the first toggle of a mark never set turns it on.
bool Booleen(TKELQuery& Q, const char* Champ) { return !Q.FieldByName(Champ).IsNull() && Q.FieldByName(Champ).AsBoolean(); }
int32_t Entier(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? 0 : Q.FieldByName(Champ).AsInteger(); }
// A null amount counts as zero, which lets the sums add it without a test.
Currency Montant(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}

}  // namespace groupeis

using namespace groupeis;

namespace {


using TLignes = std::vector<std::string>;

// Keeps the order of the lists and does not remove duplicates, so a code must stand in one list
// only.
TLignes Concatener(std::initializer_list<const TLignes*> Listes) {
  TLignes r;
  for (const TLignes* l : Listes) r.insert(r.end(), l->begin(), l->end());
  return r;
}

bool Contient(const TLignes& Lignes, const std::string& Ligne) { return std::find(Lignes.begin(), Lignes.end(), Ligne) != Lignes.end(); }

// The commons row of dossier Code in the open firm, or none.
std::unique_ptr<TKELQuery> Dossier(const std::string& Code) {
  // Dossier codes are looked up within the open firm, hence both conditions. The query returned
  // stands on its row; a null pointer means no such dossier.
  std::unique_ptr<TKELQuery> q = Requete(Commun, "SELECT * FROM DOSSIER WHERE CAB_CODE = " + Lit(CodeCabinetEnCours()) +
                                                     " AND DOS_CODE = " + Lit(Code));
  if (q->Eof()) return nullptr;
  return q;
}

}  // namespace

// ---- Catalogue ------------------------------------------------------------------------------------------------

const TLignes& TCatalogueGroupeIS::BeneficeER() {
  // Each list is built at its first call and lives until the program ends, so callers may keep the
  // reference. "CA" also receives the entered BENEFICE_FISCAL and the positive RESULTAT_FISCAL.
  static const TLignes l = {"CA", "CD", "CT", "CF", "CH", "CU", "CK", "CV", "CL", "CM", "DU", "CP", "CR", "CC"};
  return l;
}
const TLignes& TCatalogueGroupeIS::DeficitER() {
  // "CB" also receives the entered PERTE_FISCALE and the negative RESULTAT_FISCAL, as a positive
  // amount.
  static const TLignes l = {"CB", "CI", "CE", "CG", "CJ", "CN", "CO", "DV", "CS", "CW"};
  return l;
}
const TLignes& TCatalogueGroupeIS::PV19() {
  static const TLignes l = {"BT", "BU", "BV", "BW", "BX", "BY", "BZ"};
  return l;
}
const TLignes& TCatalogueGroupeIS::Autres19() {
  // Kept apart from PV19 because MiseAjourTS_SAISI stores it in a column of its own, without
  // setting MV19 against it.
  static const TLignes l = {"B3"};
  return l;
}
const TLignes& TCatalogueGroupeIS::PV15() {
  static const TLignes l = {"DB", "DD", "DF", "DH", "DW", "DK", "DM"};
  return l;
}
const TLignes& TCatalogueGroupeIS::PV0() {
  static const TLignes l = {"C1", "C5", "C9", "DY", "D2", "D6", "EA"};
  return l;
}
const TLignes& TCatalogueGroupeIS::MV19() {
  static const TLignes l = {"A1", "A2", "A3", "A4", "A5", "A6", "A7"};
  return l;
}
const TLignes& TCatalogueGroupeIS::MV15() {
  static const TLignes l = {"DC", "DE", "DG", "DJ", "DX", "DL", "DN"};
  return l;
}
const TLignes& TCatalogueGroupeIS::MV0() {
  // "DO" with the letter and "D0" with the digit are two different codes.
  static const TLignes l = {"C3", "C7", "DO", "D0", "D4", "D8", "EC"};
  return l;
}
const TLignes& TCatalogueGroupeIS::GroupeES(int Numero) {
  // Numbers run from 1 to 4 and others are brought to the nearest: 0 gives the first list, 7 the
  // fourth.
  static const TLignes g[4] = {{"FA", "FC", "FD", "FG"},
                               {"FB", "FE", "FZ", "FH"},
                               {"GB", "FP", "F3", "F6", "GC", "FT", "G1"},
                               {"GF", "FR", "F5", "GG", "FS", "F8", "GH", "FU", "G3"}};
  return g[std::clamp(Numero, 1, 4) - 1];
}
const TLignes& TCatalogueGroupeIS::LignesER() {
  // This union decides which entered codes LireLignesSaisies accepts and which totals RazTotauxER
  // puts back to zero; a list added to the catalogue has to be added here too.
  static const TLignes l = Concatener({&BeneficeER(), &DeficitER(), &PV19(), &Autres19(), &PV15(), &PV0(), &MV19(), &MV15(), &MV0()});
  return l;
}
const TLignes& TCatalogueGroupeIS::LignesES() {
  // Plays the same part for MiseAjour2058ES and RazTotauxES.
  static const TLignes l = Concatener({&GroupeES(1), &GroupeES(2), &GroupeES(3), &GroupeES(4)});
  return l;
}

// ---- Keys, dates, letters -----------------------------------------------------------------------------------

std::string CleTriMembre(const std::string& DosCode, const std::string& SocMere) {
  // Sorts the parent first, the dossier members next and the members typed by hand last.
  // CumulerCICESaisis also finds the typed members by this "Z", so the letter is more than a sort
  // order.
  if (DosCode == CodeMembreSaisi) return "Z";
  if (DosCode == SocMere) return "A";
  return "B";
}

TExerciceNP1 ExerciceNP1(TDateTime DebutN, TDateTime FinN) {
  TExerciceNP1 r;
  int a = 0, m = 0, j = 0;
  DecodeDate(DebutN, a, m, j);
  // The day is cut to the length of the month a year later: a start on 29/02/2024 gives
  // 28/02/2025.
  r.Debut = EncodeDate(a + 1, m, std::min(j, DaysInAMonth(a + 1, m)));
  DecodeDate(FinN, a, m, j);
  // An end in February goes to the last day of the next February, in both directions: 28/02/2023
  // gives 29/02/2024, and 29/02/2024 gives 28/02/2025. Other months keep their day.
  r.Fin = EncodeDate(a + 1, m, m == 2 ? DaysInAMonth(a + 1, 2) : std::min(j, DaysInAMonth(a + 1, m)));
  return r;
}

int32_t MoisExtraGroupe(TDateTime DateFin) {
  const TDateTime debut = DebutExercice(), fin = FinExercice();
  int af = 0, mf = 0, jf = 0, a = 0, m = 0, j = 0;
  DecodeDate(fin, af, mf, jf);
  DecodeDate(DateFin, a, m, j);
  // Month 0 stands for the exercise end, and dates outside the exercise get it too. For the
  // calendar year 2024, 30/09/2024 gives 9, while 15/12/2024 and 31/03/2025 give 0.
  if ((a == af && m == mf) || DateFin < debut || DateFin > fin) return 0;
  return m;
}

int32_t PeriodeExtraGroupe(TDateTime DateFin) {
  // An exercise whose start is zero is not set and matches no date.
  const auto dans = [DateFin](TDateTime Debut, TDateTime Fin) { return Debut != 0 && DateFin >= Debut && DateFin <= Fin; };
  if (dans(DebutExercice(), FinExercice())) return 0;
  if (DateFin > FinExercice()) return 10;
  // Looks among the nine earlier exercises, oldest first. With calendar years and N = 2024,
  // 30/06/2022 gives 2.
  for (int i = 9; i >= 1; --i)
    if (dans(DebutExerciceNMoins(i), FinExerciceNMoins(i))) return i;
  // A date before N that falls in none of the exercises set is put with the oldest period.
  return 9;
}

std::string LettreLigneGroupe(int Index) {
  // Twenty-two signs for indexes 0 to 21, without the letter I: 17 gives "H", 18 gives "J", 21
  // gives "M". An index outside the range gives an empty string.
  static const char* const lettres = "0123456789ABCDEFGHJKLM";
  if (Index < 0 || Index > 21) return std::string();
  return std::string(1, lettres[Index]);
}

// ---- Opening ----------------------------------------------------------------------------------------------------

TGestSocMembres::TGestSocMembres(std::string SocMere, TDateTime DateFin, int32_t Millesime, bool SeuleCVAE)
    : FSocMere(std::move(SocMere)), FMillesimeGroupe(Millesime), DateFinGroupes(DateFin), UniquementGestionCVAE(SeuleCVAE) {
  // A parent without a dossier raises nothing here: FinExMere and NP1 are just not filled.
  // LireIdentiteMere is the step that refuses it.
  if (std::unique_ptr<TKELQuery> d = Dossier(FSocMere)) {
    FinExMere = d->FieldByName("DOS_FIN_EX0").AsDateTime();
    NP1 = ExerciceNP1(d->FieldByName("DOS_DEB_EX0").AsDateTime(), FinExMere);
  }
  // Puts every catalogue line in the maps at zero, so a line without amounts is still present.
  RazTotauxER();
  RazTotauxES();
}

void TGestSocMembres::AttribuerClesTri() {
  std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT LSM_CODE, DOS_CODE, LSM_TRI FROM LISTE_SOCIETE_MEMBRE");
  // The keys are gathered first and written once the query is released, so that the table is not
  // updated while it is being read. Only blank keys are filled; one already there stays, even if
  // it differs from CleTriMembre.
  std::vector<std::pair<int32_t, std::string>> cles;
  for (; !q->Eof(); q->Next())
    if (Trim(Chaine(*q, "LSM_TRI")).empty()) cles.emplace_back(Entier(*q, "LSM_CODE"), CleTriMembre(Chaine(*q, "DOS_CODE"), FSocMere));
  q.reset();
  for (const auto& [code, cle] : cles)
    KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_TRI = %s WHERE LSM_CODE = %d", Lit(cle), code));
}

std::vector<std::string> TGestSocMembres::SupprimerAnciensMembres() {
  // The codes to remove are listed before anything is deleted, as the deletions change the table
  // the query reads. The list is returned so that the caller knows who left.
  std::vector<std::string> codes;
  {
    std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT DISTINCT DOS_CODE FROM LISTE_SOCIETE_MEMBRE");
    for (; !q->Eof(); q->Next()) {
      const std::string code = Chaine(*q, "DOS_CODE");
      // Blank codes, typed members and the parent itself have no parent link to check, so they are
      // never removed here.
      if (Trim(code).empty() || code == CodeMembreSaisi || code == FSocMere) continue;
      std::unique_ptr<TKELQuery> d = Dossier(code);
      // A member goes when its dossier is no longer in the firm's commons or names another parent.
      if (!d || Chaine(*d, "DOS_GRP_MERE") != FSocMere) codes.push_back(code);
    }
  }
  for (const std::string& code : codes) {
    // One transaction per member: its details and its row go together, and a failure on one member
    // leaves the removals already validated in place.
    TTransactionEcriture transaction(KELBdd::ObtenirBase(Compta));
    // The details go first, because they are found through the member rows that the next statement
    // deletes.
    KELBdd::ExecuterSQL(Compta, "DELETE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE IN (SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = " +
                                    Lit(code) + ")");
    KELBdd::ExecuterSQL(Compta, "DELETE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = " + Lit(code));
    transaction.Valider();
  }
  return codes;
}

void TGestSocMembres::LireIdentiteMere() {
  std::unique_ptr<TKELQuery> d = Dossier(FSocMere);
  if (!d) throw EGestion(Format("Société \"%s\" non trouvée !", FSocMere));
  // Cleared first, so that a status code without a row in STATUT does not leave the legal form of
  // an earlier reading.
  SocMereJuridique.clear();
  std::unique_ptr<TKELQuery> s = Requete(Commun, "SELECT STA_ABRG FROM STATUT WHERE STA_CODE = " + Lit(Chaine(*d, "STA_CODE")));
  if (!s->Eof()) SocMereJuridique = Chaine(*s, "STA_ABRG");
  SocMereDenomination = Trim(Chaine(*d, "DOS_TITRE") + " " + Chaine(*d, "DOS_RS") + " " + Chaine(*d, "DOS_PRENOM"));
  SocMereAdresse = Trim(Chaine(*d, "DOS_NUM_VOIE") + " " + Chaine(*d, "DOS_NAT_VOIE") + " " + Chaine(*d, "DOS_CPLT"));
  SocMereCP = Chaine(*d, "DOS_POSTAL");
  SocMereVille = Chaine(*d, "DOS_BUREAU");
  // A SIRET is the nine-digit SIREN followed by the five-digit NIC.
  SocMereSIRET = Chaine(*d, "DOS_SIREN") + Chaine(*d, "DOS_NIC");
  SocMereSIREN = Chaine(*d, "DOS_SIREN");
}

void TGestSocMembres::PreRemplirIdentites(int32_t LsmCode) {
  std::unique_ptr<TKELQuery> m = Requete(Compta, Format("SELECT * FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", LsmCode));
  if (m->Eof()) throw EGestion("Le code membre est introuvable !");
  // The parent's texts come from the fields LireIdentiteMere fills, so it must have run before:
  // empty fields would be written over the texts already stored. A parent without legal form is
  // given as "AUTR".
  const std::vector<std::pair<std::string, std::string>> textes = {
      {"2079_MEREFJ", Trim(SocMereJuridique).empty() ? std::string("AUTR") : SocMereJuridique},
      {"2079_MEREDEN", SocMereDenomination},
      {"2079_MEREADR", SocMereAdresse},
      {"2079_MERECP", SocMereCP},
      {"2079_MEREVIL", SocMereVille},
      {"2079_MERESIRET", SocMereSIRET},
      {"BIC_2058PAP_SIREN", SocMereSIREN},
      {"2069_FILLEFJ", Chaine(*m, "LSM_FORM_JURIDIQUE")},
      {"2069_FILLEDEN", Chaine(*m, "DOS_RS")},
      {"2069_FILLEADR", Trim(Trim(Chaine(*m, "LSM_NUM_VOIE")) + " " + Trim(Chaine(*m, "LSM_NAT_VOIE")))},
      {"2069_FILLECP", Chaine(*m, "LSM_POSTAL")},
      {"2069_FILLEVIL", Chaine(*m, "LSM_BUREAU")},
      {"2069_FILLESIREN", Chaine(*m, "DOS_SIREN")}};
  // The texts are copies, so the member's query can be released before the writes.
  m.reset();
  TTransactionEcriture transaction(KELBdd::ObtenirBase(Compta));
  for (const auto& [code, texte] : textes) {
    // Member and grouping code together identify a detail row. An existing row has only its text
    // changed and keeps its amount; a new one gets 0, which the sums leave out since they read
    // non-zero amounts. Running this again therefore adds no row.
    const std::string cle = Format(" WHERE LSM_CODE = %d AND REG_CODE = %s", LsmCode, Lit(code));
    if (KELBdd::CompterNbEnregRequete(Compta, "SELECT LSM_CODE FROM DETAIL_SOC_MEMBRE" + cle) == 0)
      KELBdd::ExecuterSQL(Compta, Format("INSERT INTO DETAIL_SOC_MEMBRE (LSM_CODE, REG_CODE, DSM_LIBELLE, DSM_VALEUR) VALUES (%d, %s, %s, 0)",
                                         LsmCode, Lit(code), Lit(texte)));
    else
      KELBdd::ExecuterSQL(Compta, "UPDATE DETAIL_SOC_MEMBRE SET DSM_LIBELLE = " + Lit(texte) + cle);
  }
  transaction.Valider();
}

// ---- Entries and exits ----------------------------------------------------------------------------------------

void TGestSocMembres::BasculerSortie(int32_t LsmCode, bool NP1Choisi) {
  std::unique_ptr<TKELQuery> m = Requete(Compta, Format("SELECT * FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", LsmCode));
  if (m->Eof()) throw EGestion("Le code membre est introuvable !");
  FSocFille = Chaine(*m, "DOS_CODE");
  const char* champ = NP1Choisi ? "LSM_CESSEE_MEMBRE_NP1" : "LSM_CESSEE_MEMBRE";
  // The new value is the opposite of the stored one, read from the table and not from the caller.
  const bool valeur = !Booleen(*m, champ);
  m.reset();
  KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET %s = %s WHERE LSM_CODE = %d", champ, LitBool(valeur), LsmCode));
  // Follows what the table really holds: it differs from the value asked for once a leaving is
  // refused below, and the exclusions at the end depend on it.
  bool marque = valeur;
  // A dossier member leaves in N only when its dossier says so; the check is made once the members' figures
  // were taken in this opening.
  if (MajEtatsGroupesFilles && FSocFille != CodeMembreSaisi && !NP1Choisi) {
    std::unique_ptr<TKELQuery> d = Dossier(FSocFille);
    const bool sortieCommun = d && Booleen(*d, "DOS_GRP_SORTIE");
    d.reset();
    // The member's leaving figures follow its mark in the group's 2058-ES.
    if (sortieCommun) AppliquerSortieMembre(FSocFille, valeur ? 1 : -1);
    if (valeur && !sortieCommun) {
      KelMessageDlg::Afficher("Opération impossible, le dossier n'est pas indiqué comme sorti (Fiche dossier, onglet fiscal, coche "
                              "\"Sortie/Scission/Fusion\")",
                              mtInformation, mbOKSeul);
      // The mark was written before the check, so a refusal has to take it back.
      KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_CESSEE_MEMBRE = %s WHERE LSM_CODE = %d", LitBool(false), LsmCode));
      marque = false;
    }
  }
  // By the mark as it now stands: leaving in N ends the N+1 marks, a leaving refused or undone only the N+1
  // entry; entering or leaving in N+1 ends the N leaving.
  std::string exclusions;
  if (!NP1Choisi) exclusions = marque ? "LSM_CESSEE_MEMBRE_NP1 = " + LitBool(false) + ", LSM_PREM_EX_NP1 = " + LitBool(false)
                                      : "LSM_PREM_EX_NP1 = " + LitBool(false);
  else exclusions = "LSM_CESSEE_MEMBRE = " + LitBool(false);
  KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET %s WHERE LSM_CODE = %d", exclusions, LsmCode));
  // Set after a refused leaving too, since the exclusions have been written in that case as well.
  FModeModif = true;
}

void TGestSocMembres::MarquerSortieSaisie(int32_t LsmCode) {
  // Amounts typed for the leaving form count only for members marked as leaving, as
  // MiseAjour2058ES filters on that mark, so one non-zero amount is enough to set it. The mark is
  // never removed here when the amounts go back to zero.
  if (KELBdd::CompterNbEnregRequete(Compta, Format("SELECT LSM_CODE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d AND REG_CODE LIKE %s AND "
                                                   "DSM_VALEUR <> 0",
                                                   LsmCode, Lit("BIC_2058ES%"))) > 0)
    KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_CESSEE_MEMBRE = %s WHERE LSM_CODE = %d", LitBool(true), LsmCode));
}

void TGestSocMembres::BasculerPremierExercice(int32_t LsmCode, bool NP1Choisi) {
  std::unique_ptr<TKELQuery> m = Requete(Compta, Format("SELECT * FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", LsmCode));
  if (m->Eof()) throw EGestion("Le code membre est introuvable !");
  const char* champ = NP1Choisi ? "LSM_PREM_EX_NP1" : "LSM_PREM_EX";
  const bool valeur = !Booleen(*m, champ);
  m.reset();
  // The mark and the ones it excludes go in a single UPDATE, so no contradictory state is stored
  // in between.
  std::string affectations = std::string(champ) + " = " + LitBool(valeur);
  // Only setting a mark clears others; removing it leaves them as they are. An entry in N+1 ends
  // both the leaving and the first exercise of N, an entry in N ends only the entry in N+1.
  if (valeur) {
    if (NP1Choisi) affectations += ", LSM_CESSEE_MEMBRE = " + LitBool(false) + ", LSM_PREM_EX = " + LitBool(false);
    else affectations += ", LSM_PREM_EX_NP1 = " + LitBool(false);
  }
  KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET %s WHERE LSM_CODE = %d", affectations, LsmCode));
  FModeModif = true;
}

// ---- Group result -------------------------------------------------------------------------------------------

void TGestSocMembres::RazTotauxER() {
  for (const std::string& l : TCatalogueGroupeIS::LignesER()) TOT_BIC_2058ERF_[l] = Currency();
}

void TGestSocMembres::RazTotauxES() {
  for (const std::string& l : TCatalogueGroupeIS::LignesES()) TOT_BIC_2058ES_[l] = Currency();
  // The two CICE totals are reset with the ES lines, so CumulerCICESaisis has to run after this
  // method.
  CICE_TOTAL7 = Currency();
  CICE_TOTAL8 = Currency();
}

void TGestSocMembres::CumulerTotauxMembres() {
  std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT DOS_CODE, LSM_NON_INTEGRE_FISC, LSM_PREM_EX_NP1 FROM LISTE_SOCIETE_MEMBRE");
  for (; !q->Eof(); q->Next()) {
    const std::string code = Chaine(*q, "DOS_CODE");
    // The parent always counts, whatever its marks. Another member is left out when it is not
    // fiscally integrated or enters only in N+1.
    if (code != FSocMere && (Booleen(*q, "LSM_NON_INTEGRE_FISC") || Booleen(*q, "LSM_PREM_EX_NP1"))) continue;
    const auto t = kbmMemTableTot2058ER.find(code);
    // A member whose figures were not taken into the memory table adds nothing and raises no
    // error.
    if (t == kbmMemTableTot2058ER.end()) continue;
    for (const auto& [ligne, montant] : t->second.ER) TOT_BIC_2058ERF_[ligne] += montant;
    for (const auto& [ligne, montant] : t->second.ES) TOT_BIC_2058ES_[ligne] += montant;
  }
}

TSommeLignes LireLignesSaisies(int32_t LsmCode) {
  TSommeLignes s;
  std::string sql = "SELECT REG_CODE, DSM_VALEUR FROM DETAIL_SOC_MEMBRE WHERE DSM_VALEUR <> 0";
  // A negative code means all members; 0 is treated as a member code like any other.
  if (LsmCode >= 0) sql += Format(" AND LSM_CODE = %d", LsmCode);
  std::unique_ptr<TKELQuery> q = Requete(Compta, sql);
  const std::string prefixe = "BIC_2058ERF_";
  for (; !q->Eof(); q->Next()) {
    const std::string code = Chaine(*q, "REG_CODE");
    const Currency v = Montant(*q, "DSM_VALEUR");
    // The three result codes are brought to the lines "CA" and "CB", adding to amounts typed
    // directly on those lines.
    if (code == "BENEFICE_FISCAL") s["CA"] += v;
    else if (code == "PERTE_FISCALE") s["CB"] += v;
    else if (code == "RESULTAT_FISCAL") {
      // One signed amount is split by its sign: 2500 adds 2500 to "CA", -2500 adds 2500 to "CB".
      // Zero never gets here, as the query excludes it.
      if (v > Currency()) s["CA"] += v;
      else s["CB"] += -v;
    } else if (code.rfind(prefixe, 0) == 0 && Contient(TCatalogueGroupeIS::LignesER(), code.substr(prefixe.size()))) {
      // The line code is what follows the prefix: "BIC_2058ERF_DU" adds to "DU". Codes outside the
      // catalogue, such as the identity texts, are passed over silently.
      s[code.substr(prefixe.size())] += v;
    }
  }
  return s;
}

Currency SommeLignes(const TSommeLignes& S, const TLignes& Lignes) {
  Currency r;
  // A line without an entered amount is missing from the map and counts as zero.
  for (const std::string& l : Lignes) {
    const auto i = S.find(l);
    if (i != S.end()) r += i->second;
  }
  return r;
}

void TGestSocMembres::MiseAjour2058ER() {
  // Adds the typed amounts of all members to what CumulerTotauxMembres put in the same totals; a
  // second call without RazTotauxER would add them again.
  for (const auto& [ligne, montant] : LireLignesSaisies(-1)) TOT_BIC_2058ERF_[ligne] += montant;
}

void TGestSocMembres::MiseAjour2058ES() {
  // The join keeps only the members marked as leaving in N; amounts typed for the others stay
  // stored but do not count.
  std::unique_ptr<TKELQuery> q =
      Requete(Compta, "SELECT D.REG_CODE, D.DSM_VALEUR FROM DETAIL_SOC_MEMBRE AS D INNER JOIN LISTE_SOCIETE_MEMBRE AS L ON D.LSM_CODE = L.LSM_CODE "
                      "WHERE D.DSM_VALEUR <> 0 AND D.REG_CODE LIKE " + Lit("BIC_2058ES%") + " AND L.LSM_CESSEE_MEMBRE = " + LitBool(true));
  const std::string prefixe = "BIC_2058ES_";
  for (; !q->Eof(); q->Next()) {
    const std::string code = Chaine(*q, "REG_CODE");
    // The LIKE pattern has no closing underscore and so lets in more codes than wanted; the exact
    // prefix and the catalogue decide here.
    if (code.rfind(prefixe, 0) != 0 || !Contient(TCatalogueGroupeIS::LignesES(), code.substr(prefixe.size()))) continue;
    TOT_BIC_2058ES_[code.substr(prefixe.size())] += Montant(*q, "DSM_VALEUR");
  }
}

void TGestSocMembres::CumulerCICESaisis() {
  std::unique_ptr<TKELQuery> q =
      Requete(Compta, "SELECT LSM_CREDIT_IMPOT_COMPET_EMPLOI FROM LISTE_SOCIETE_MEMBRE WHERE LSM_TRI = " + Lit("Z"));
  for (; !q->Eof(); q->Next()) CICE_TOTAL8 += Montant(*q, "LSM_CREDIT_IMPOT_COMPET_EMPLOI");
}

void TGestSocMembres::MiseAjourTS_SAISI(int32_t CodeMembre) {
  // While SocieteSortie is set, the member's stored summary is left as it was.
  if (SocieteSortie) return;
  const TSommeLignes s = LireLignesSaisies(CodeMembre);
  Currency benefice = SommeLignes(s, TCatalogueGroupeIS::BeneficeER());
  Currency deficit = SommeLignes(s, TCatalogueGroupeIS::DeficitER());
  // Profit and loss lines are set against each other so that one column at most is non-zero: 8000
  // and 3000 give a profit of 5000, 3000 and 8000 a loss of 5000, equal sums give 0 in both.
  if (benefice - deficit >= Currency()) {
    benefice -= deficit;
    deficit = Currency();
  } else {
    deficit -= benefice;
    benefice = Currency();
  }
  // Unlike the result, these nets keep their sign in a single column: gains of 200 against losses
  // of 500 store -300.
  const Currency net19 = SommeLignes(s, TCatalogueGroupeIS::PV19()) - SommeLignes(s, TCatalogueGroupeIS::MV19());
  const Currency net15 = SommeLignes(s, TCatalogueGroupeIS::PV15()) - SommeLignes(s, TCatalogueGroupeIS::MV15());
  const Currency net0 = SommeLignes(s, TCatalogueGroupeIS::PV0()) - SommeLignes(s, TCatalogueGroupeIS::MV0());
  const Currency autres19 = SommeLignes(s, TCatalogueGroupeIS::Autres19());
  // An UPDATE that matches no row would pass unnoticed, so the member's existence is checked
  // first.
  if (KELBdd::CompterNbEnregRequete(Compta, Format("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", CodeMembre)) == 0)
    throw EGestion("Erreur sur la mise à jour de la société !");
  const auto m = [](Currency c) { return KELValSQL::Monnaie(c); };
  // The arguments follow the order of the columns: net0 goes to the 0_8 column, net15 to the one
  // without a rate in its name, net19 to the 165 column.
  KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_BENEFICE_2058TS = %s, LSM_DEFICIT_2058TS = %s, "
                                     "LSM_PM_VALUES_0_8_2058TS = %s, LSM_PM_VALUES_2058TS = %s, LSM_PM_VALUES_165_2058TS = %s, "
                                     "LSM_PM_VALUES_AUTRES_165_2058TS = %s WHERE LSM_CODE = %d",
                                     m(benefice), m(deficit), m(net0), m(net15), m(net19), m(autres19), CodeMembre));
}

}  // namespace kel
