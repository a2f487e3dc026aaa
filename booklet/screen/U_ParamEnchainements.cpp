// The chain parameters window's rules (see U_ParamEnchainements.h).
#include "booklet/screen/U_ParamEnchainements.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/UtilitairesSaisie.h"
#include "foundation/log/EGestion.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

std::string Lt(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
TKELDataBase& Perso() { return DataModuleBDDPlaq().DatabaseC_PLAQPERS(); }
// This is a prefix test, so it takes the bare "#INTERCAL" as well as numbered codes such as
// "#INTERCAL_12".
bool Intercalaire(const std::string& Code) { return Code.rfind("#INTERCAL", 0) == 0; }
// The query must name its result M. MAX over no rows gives one row holding null, which becomes -1
// here, so a caller that adds 1 starts at 0.
int32_t Maximum(TKELDataBase& Base, const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete);
  return q->Eof() || q->FieldByName("M").IsNull() ? -1 : q->FieldByName("M").AsInteger();
}
// An intercalary page imported into another chain is shared: it goes only with the last line that shows it.
void SupprimerIntercalaireSansAutreLigne(TKELDataBase& Base, const std::string& EtaCode, const std::string& AutresLignes) {
  // AutresLignes must leave out the lines about to go, since they may still be in the table when
  // this runs. If any other line shows the page, NOT EXISTS fails and the page stays.
  KELBdd::ExecuterSQL(Base, "DELETE FROM ETAT WHERE ETA_CODE = " + Lt(EtaCode) +
                                " AND NOT EXISTS (SELECT 1 FROM ETAT_ENCHAINEMENT WHERE ETA_CODE = " + Lt(EtaCode) + " AND " +
                                AutresLignes + ")");
}
void RafraichirEtats() {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  KELBdd::RafraichirTables({p.TableEtatPERS()});
}

}  // namespace

bool EnchainementStandardExiste(const std::string& EncCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDPlaq().DatabaseC_PLAQVR(), "SELECT COUNT(*) AS NB FROM ENCHAINEMENT WHERE ENC_CODE = " + Lt(EncCode));
  // COUNT(*) returns one row even when nothing matches, so Eof needs no test.
  return q->FieldByName("NB").AsInteger() > 0;
}

bool EnchainementPersoExiste(const std::string& EncCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Perso(), "SELECT COUNT(*) AS NB FROM ENCHAINEMENT WHERE ENC_CODE = " + Lt(EncCode));
  return q->FieldByName("NB").AsInteger() > 0;
}

void SupprimerEnchainementPerso(const std::string& EncCode) {
  TKELDataBase& base = Perso();
  std::vector<std::string> intercalaires;
  {
    // The codes are collected before anything is deleted, because the chain's lines are the only
    // link from the chain to its pages.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(base, "SELECT ETA_CODE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = " + Lt(EncCode));
    for (; !q->Eof(); q->Next())
      if (Intercalaire(q->FieldByName("ETA_CODE").AsString())) intercalaires.push_back(q->FieldByName("ETA_CODE").AsString());
  }
  TTransactionEcriture transaction(base);
  // All lines of this chain are left out of the test, so a page it shows twice still goes, while a
  // page shown by another chain stays. A code met twice does no harm: the second DELETE finds
  // nothing more to remove.
  for (const std::string& c : intercalaires) SupprimerIntercalaireSansAutreLigne(base, c, "ENC_CODE <> " + Lt(EncCode));
  KELBdd::ExecuterSQL(base, "DELETE FROM ENCHAINEMENT WHERE ENC_CODE = " + Lt(EncCode));
  KELBdd::ExecuterSQL(base, "DELETE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = " + Lt(EncCode));
  transaction.Valider();
  // The refresh follows Valider so that the firm's state table is reread with the deletions
  // already in place.
  RafraichirEtats();
}

namespace {
// EE_CODE numbers the lines of all chains together, while Ordre counts within one chain. On an
// empty table Maximum gives -1, the sum is 0, and the code is raised to 1.
void AjouterLigne(TKELDataBase& Base, const std::string& EncCode, const std::string& EtaCode, int32_t Ordre) {
  const int32_t code = Maximum(Base, "SELECT MAX(EE_CODE) AS M FROM ETAT_ENCHAINEMENT") + 1;
  KELBdd::ExecuterSQL(Base, Format("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (%d, %s, %s, %d)",
                                   code < 1 ? 1 : code, Lt(EncCode), Lt(EtaCode), Ordre));
}
// A chain without lines gives -1, so its first appended line gets order 0.
int32_t DernierOrdre(TKELDataBase& Base, const std::string& EncCode) {
  return Maximum(Base, "SELECT MAX(EE_ORDRE) AS M FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = " + Lt(EncCode));
}
}  // namespace

int32_t CreerEnchainementSelection(const std::string& EncCode, const std::string& Libelle, TKELTable& Selection) {
  // The test comes before the transaction opens, so a refused code leaves the base untouched.
  if (EnchainementPersoExiste(EncCode)) throw EGestion("Code déjà existant !");
  // The delivered intercalary state the firm's copies.
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  // These names repeat the columns of the SELECT below, and each is read from it by name. A column
  // added to one list must be added to the other.
  static const char* const colonnes[] = {"ETA_VRE", "ETA_MIL", "ETA_DETAIL", "ETA_AN", "ETA_IMP", "ETA_RF", "ETA_IF",
                                         "ETA_INDICE", "PR_CODE", "ETA_COMMENTAIRE", "ETA_MAITRE"};
  std::unique_ptr<TKELQuery> modele = KELBdd::CreerRequete(
      p.DatabaseC_PLAQVR(), "SELECT ETA_VRE, ETA_MIL, ETA_DETAIL, ETA_AN, ETA_IMP, ETA_RF, ETA_IF, ETA_INDICE, PR_CODE, "
                            "ETA_COMMENTAIRE, ETA_MAITRE FROM ETAT WHERE ETA_CODE = '#INTERCAL'");
  TKELDataBase& base = Perso();
  TTransactionEcriture transaction(base);
  KELBdd::ExecuterSQL(base, "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES (" + Lt(EncCode) + ", " + Lt(Libelle) + ")");
  int32_t ordre = 0;
  // The loop walks the caller's own table and leaves its cursor at the end.
  for (Selection.First(); !Selection.Eof(); Selection.Next()) {
    const std::string code = Selection.FieldByName("ETA_CODE").AsString();
    if (code == "#DIVERS") continue;
    // The maximum is read again on each pass and so counts the line just inserted. The number is
    // needed before the insertion because it also names the intercalary page.
    const int32_t ligne = std::max(1, Maximum(base, "SELECT MAX(EE_CODE) AS M FROM ETAT_ENCHAINEMENT") + 1);
    std::string etat = code;
    // Only the bare code gets a page of its own. A row already numbered, such as "#INTERCAL_7",
    // keeps its code and shows the existing page; without the delivered state, the line keeps
    // "#INTERCAL" and no ETAT row is made.
    if (code == "#INTERCAL" && !modele->Eof()) {
      etat = Format("#INTERCAL_%d", ligne);
      std::string noms = "ETA_CODE, ETA_LIB", valeurs = Lt(etat) + ", " + Lt(Selection.FieldByName("TES_LIB").AsString());
      // A column the delivered state leaves empty takes the firm base's default.
      for (const char* c : colonnes) {
        const auto& f = modele->FieldByName(c);
        if (f.IsNull()) continue;
        noms += std::string(", ") + c;
        // A boolean is written as an SQL keyword; every other type goes through as a quoted
        // literal.
        valeurs += ", " + (f.DataType() == ftBoolean ? std::string(f.AsBoolean() ? "TRUE" : "FALSE") : Lt(f.AsString()));
      }
      KELBdd::ExecuterSQL(base, "INSERT INTO ETAT (" + noms + ") VALUES (" + valeurs + ")");
    }
    KELBdd::ExecuterSQL(base, Format("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (%d, %s, %s, %d)",
                                     ligne, Lt(EncCode), Lt(etat), ordre++));
  }
  transaction.Valider();
  KELBdd::RafraichirTables({p.TableEtatPERS()});
  // Orders start at 0 and grow with each inserted line, so the next order is also the number of
  // lines.
  return ordre;
}

int32_t AjouterEtatEnchainement(const std::string& EncCode, const std::string& EtaCode) {
  TKELDataBase& base = Perso();
  // The new order follows the greatest one, not the number of lines: after orders 0, 1 and 5 it is
  // 6.
  const int32_t ordre = DernierOrdre(base, EncCode) + 1;
  AjouterLigne(base, EncCode, EtaCode, ordre);
  return ordre;
}

void EffacerLigneEnchainement(int32_t EeCode) {
  TKELDataBase& base = Perso();
  std::string code;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(base, Format("SELECT ETA_CODE FROM ETAT_ENCHAINEMENT WHERE EE_CODE = %d", EeCode));
    // An unknown line ends the call before a transaction is opened.
    if (q->Eof()) return;
    code = q->FieldByName("ETA_CODE").AsString();
  }
  TTransactionEcriture transaction(base);
  // Only this one line is left out of the test, so the page also stays when another line of the
  // same chain shows it.
  if (code.find("#INTERCAL") != std::string::npos) SupprimerIntercalaireSansAutreLigne(base, code, Format("EE_CODE <> %d", EeCode));
  KELBdd::ExecuterSQL(base, Format("DELETE FROM ETAT_ENCHAINEMENT WHERE EE_CODE = %d", EeCode));
  transaction.Valider();
  RafraichirEtats();
}

bool DeplacerLigneEnchainement(const std::string& EncCode, int32_t EeCode, int32_t Pas) {
  // The chain's lines in their order, the current one the line moved.
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable(Perso(), "ETAT_ENCHAINEMENT", "", false, mcComplet);
  t->SetIndexFieldNames("ENC_CODE;EE_ORDRE");
  // The filter keeps its own copy of the chain code. With it the table holds only this chain's
  // lines, so the neighbour found by the move cannot belong to another chain.
  t->SetOnFilterRecord([EncCode](TMemTable& D, bool& Accepte) { Accepte = D.FieldByName("ENC_CODE").AsString() == EncCode; });
  t->SetFiltered(true);
  t->Open();
  // Locate also makes the line current, and DeplacerOrdreEnreg works from the current record.
  if (!t->Locate("EE_CODE", {Variant(EeCode)}, 0)) return false;
  DeplacerOrdreEnreg(*t, "EE_CODE", "EE_ORDRE", Pas);
  return true;
}

int32_t ImporterEtatsEnchainement(bool SourceStandard, const std::string& Source, const std::string& Cible) {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  std::vector<std::string> etats;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(SourceStandard ? p.DatabaseC_PLAQVR() : p.DatabaseC_PLAQPERS(),
                             "SELECT ETA_CODE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = " + Lt(Source) + " ORDER BY EE_ORDRE");
    // The source is read to its end before the first insertion, so a chain can be imported into
    // itself: A, B becomes A, B, A, B and the loop stops there.
    for (; !q->Eof(); q->Next()) etats.push_back(q->FieldByName("ETA_CODE").AsString());
  }
  TKELDataBase& base = Perso();
  TTransactionEcriture transaction(base);
  int32_t ordre = DernierOrdre(base, Cible);
  // The increment comes first: with a last order of 4, three states get 5, 6 and 7. Only the code
  // is copied, so an intercalary line goes on showing the same page as its source.
  for (const std::string& e : etats) AjouterLigne(base, Cible, e, ++ordre);
  transaction.Valider();
  return static_cast<int32_t>(etats.size());
}

// In personal mode the firm's state is tried first, and a code it lacks falls through to the
// delivered one. The searches move the cursors of both tables and need their current index to
// start with the state code.
std::string LibelleLigneEnchainement(const std::string& EtaCode, bool ModePerso, TMemTable& P, TMemTable& S) {
  if (EtaCode.empty()) return std::string();
  if (ModePerso && P.Active() && P.FindKey({Variant(EtaCode)})) return P.FieldByName("ETA_LIB").AsString() + " (Personnel)";
  if (S.Active() && S.FindKey({Variant(EtaCode)})) return S.FieldByName("ETA_LIB").AsString() + " (Standard)";
  return "ETAT INTROUVABLE !";
}

}  // namespace kel
