// The key/value stores of the CET forms (see FormulairesCET.h).
#include "yearend/cet/FormulairesCET.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChargerVRE.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// Reads and writes, by key, the rows of the one table named when the object is built. Layout pages
// supply the keys: ClesPage lists a page's field codes, CleDeChamp cuts each down to its key, and
// CreerCles adds the missing rows through AjouterCle. That step has to come before the plain
// writes, which return false on an unknown key. The object holds nothing but the table name, so
// each read or write goes to the database.
std::unique_ptr<TKELQuery> Requete(const std::string& Sql) { return KELBdd::CreerRequete(AliasFormulairesCET, Sql, false); }

}  // namespace

// Only the first ";" separates: "A;B#;C" with the replacement "01" gives "B01;C". The part before
// it is dropped before the replacement, so a "#" there plays no role.
std::string TMagasinFormulaireCET::CleDeChamp(const std::string& CodeChamp, bool ARemplacer, const std::string& Remplacement) {
  const size_t pv = CodeChamp.find(';');
  std::string cle = pv == std::string::npos ? CodeChamp : CodeChamp.substr(pv + 1);
  if (ARemplacer) cle = StringReplace(cle, "#", Remplacement, rfReplaceAll);
  return cle;
}

void TMagasinFormulaireCET::AjouterCle(const std::string& Cle) {
  // The test makes the call repeatable: a key that appears twice on a page, or a page processed
  // again, adds no second row and leaves stored values alone.
  if (Cle.empty() || Existe(Cle)) return;
  std::unique_ptr<TKELQuery> q = Requete("INSERT INTO " + FTable + " (CFE_CODE) VALUES (:CLE)");
  q->ParamByName("CLE").SetAsString(Cle);
  q->ExecSQL();
}

std::vector<std::string> TMagasinFormulaireCET::ClesPage(const std::string& FichierPage) {
  TStringList codes;
  ListerRubriquesEtat(KELFichier::TrouverSansCasse(FichierPage), codes, false);
  std::vector<std::string> cles;
  for (const std::string& c : codes) cles.push_back(CleDeChamp(c, false, std::string()));
  return cles;
}

void TMagasinFormulaireCET::CreerCles(const std::string& FichierPage) {
  for (const std::string& c : ClesPage(FichierPage)) AjouterCle(c);
}

void TMagasinFormulaireCET::CreerCles(const std::string& FichierPage, const std::string& Remplacement) {
  // The replacement is applied to keys already cut by ClesPage, which gives the same result as
  // CleDeChamp with ARemplacer set.
  for (const std::string& c : ClesPage(FichierPage)) AjouterCle(StringReplace(c, "#", Remplacement, rfReplaceAll));
}

bool TMagasinFormulaireCET::Existe(const std::string& Cle) const {
  std::unique_ptr<TKELQuery> q = Requete("SELECT COUNT(*) AS NB FROM " + FTable + " WHERE CFE_CODE = :CLE");
  q->ParamByName("CLE").SetAsString(Cle);
  q->Open();
  q->First();
  return !q->Eof() && q->FieldByName("NB").AsInteger() > 0;
}

Currency TMagasinFormulaireCET::LireValeur(const std::string& Cle) const {
  std::unique_ptr<TKELQuery> q = Requete("SELECT CFE_VALEUR FROM " + FTable + " WHERE CFE_CODE = :CLE");
  q->ParamByName("CLE").SetAsString(Cle);
  q->Open();
  q->First();
  // A missing row is an error, whereas a null amount in an existing row is a plain zero. A caller
  // unsure of the key asks Existe first.
  if (q->Eof()) throw EGestion(Format(MessageCleFusionAbsente, Cle.c_str()));
  return q->FieldByName("CFE_VALEUR").IsNull() ? Currency() : q->FieldByName("CFE_VALEUR").AsCurrency();
}

std::string TMagasinFormulaireCET::LireTexte(const std::string& Cle) const {
  std::unique_ptr<TKELQuery> q = Requete("SELECT CFE_TEXTE FROM " + FTable + " WHERE CFE_CODE = :CLE");
  q->ParamByName("CLE").SetAsString(Cle);
  q->Open();
  q->First();
  if (q->Eof()) throw EGestion(Format(MessageCleFusionAbsente, Cle.c_str()));
  return q->FieldByName("CFE_TEXTE").AsString();
}

bool TMagasinFormulaireCET::EcrireValeur(const std::string& Cle, Currency Valeur) const {
  // An UPDATE that matches no row raises nothing by itself, so the row is looked for first to let
  // the caller learn that nothing was stored.
  if (!Existe(Cle)) return false;
  std::unique_ptr<TKELQuery> q = Requete("UPDATE " + FTable + " SET CFE_VALEUR = :VAL WHERE CFE_CODE = :CLE");
  q->ParamByName("VAL").SetAsCurrency(Valeur);
  q->ParamByName("CLE").SetAsString(Cle);
  q->ExecSQL();
  return true;
}

bool TMagasinFormulaireCET::EcrireTexte(const std::string& Cle, const std::string& Texte) const {
  if (!Existe(Cle)) return false;
  std::unique_ptr<TKELQuery> q = Requete("UPDATE " + FTable + " SET CFE_TEXTE = :TXT WHERE CFE_CODE = :CLE");
  q->ParamByName("TXT").SetAsString(Texte);
  q->ParamByName("CLE").SetAsString(Cle);
  q->ExecSQL();
  return true;
}

bool TMagasinFormulaireCET::Ecrire(const std::string& Cle, const std::string& Texte, Currency Valeur) const {
  if (!Existe(Cle)) return false;
  // One statement sets both columns, so the text and the amount of a key change together.
  std::unique_ptr<TKELQuery> q = Requete("UPDATE " + FTable + " SET CFE_TEXTE = :TXT, CFE_VALEUR = :VAL WHERE CFE_CODE = :CLE");
  q->ParamByName("TXT").SetAsString(Texte);
  q->ParamByName("VAL").SetAsCurrency(Valeur);
  q->ParamByName("CLE").SetAsString(Cle);
  q->ExecSQL();
  return true;
}

void TMagasinFormulaireCET::EcrireTexteOuAjouter(const std::string& Cle, const std::string& Texte) {
  // Must come before LireTexte, which raises on a key without row. Cle must not be empty:
  // AjouterCle adds nothing for an empty key, and the read would then raise.
  AjouterCle(Cle);
  if (LireTexte(Cle) != Texte) EcrireTexte(Cle, Texte);
}

void TMagasinFormulaireCET::EcrireAdresseServiceImpots() const {
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  if (p == nullptr || !p->Active()) return;
  // The parameters are refreshed before the read, so that the code used is the stored one and not
  // an older copy held by the open table.
  KELBdd::RafraichirTables({p});
  const TField* f = p->FindField("PAR_ID_CDI");
  // A missing field, a null and a blank code all count as no tax office; the address already in
  // the form is then left as it is.
  const std::string cdi = f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
  if (cdi.empty()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CPLT, DEST_CP, DEST_VILLE FROM DESTINATAIRE WHERE DEST_CODE = :CODE",
      false);
  q->ParamByName("CODE").SetAsString(cdi);
  q->Open();
  q->First();
  if (q->Eof()) return;
  const auto champ = [&](const char* c) { return q->FieldByName(c).AsString(); };
  // The results of these writes are ignored on purpose of the rule above: a form whose pages lack
  // one of these keys simply does not receive that part.
  EcrireTexte("DECL_ADR1", champ("DEST_LIB"));
  EcrireTexte("DECL_COMPL", Trim(champ("DEST_NUM_VOIE")) + " " + Trim(champ("DEST_NOM_VOIE")));
  EcrireTexte("DECL_ADR2", champ("DEST_CPLT"));
  EcrireTexte("DECL_CP", champ("DEST_CP"));
  EcrireTexte("DECL_ADR3", champ("DEST_VILLE"));
}

void TMagasinFormulaireCET::EcrireContactsDossier() const {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_TEL, DOS_ADR_EMAIL FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  q->First();
  // Without a record the two contact rows keep their present texts instead of being blanked.
  if (q->Eof()) return;
  EcrireTexte("TEL", q->FieldByName("DOS_TEL").AsString());
  EcrireTexte("MEL", q->FieldByName("DOS_ADR_EMAIL").AsString());
}

std::vector<std::string> TMagasinFormulaireCET::Cles(const std::string& Prefixe) const {
  std::vector<std::string> cles;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasFormulairesCET, "SELECT CFE_CODE FROM " + FTable);
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string c = q->FieldByName("CFE_CODE").AsString();
    // Comparing here takes the prefix literally, whereas "_" and "%" would be wildcards in an SQL
    // LIKE. An empty prefix matches every key.
    if (c.compare(0, Prefixe.size(), Prefixe) == 0) cles.push_back(c);
  }
  // Sorted here because the query sets no order; the result follows the string comparison of C++
  // and not a collation of the database.
  std::sort(cles.begin(), cles.end());
  return cles;
}

void TMagasinFormulaireCET::EnregistrerReport(TCChampDynamique& Cellule, const std::string& Suffixe) const {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable(AliasFormulairesCET, FTable, "PrimaryKey");
  // The kel:: qualifier is required: inside the class the plain name finds this method, which
  // hides the free function of the same name.
  kel::EnregistrerReport(Cellule, *t, "CFE_CODE", Suffixe);
}

}  // namespace kel
