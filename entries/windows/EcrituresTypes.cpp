// Standard entries and entry masks (see EcrituresTypes.h).
#include "entries/windows/EcrituresTypes.h"

#include <algorithm>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"

namespace kel {

// Holds the rules and data work behind standard entries and masks, apart from any window. Small
// text functions bring codes, formulas, amounts and directions into their stored or displayed
// form. TransfererEcritureType and RecopierEcrituresTypesWeb first turn the source rows into
// INSERT statements held in memory, then delete and refill the target inside one
// TTransactionEcriture, ended by Valider. TChargerEcrType fills the list for the entry forms,
// dossier rows overriding firm rows, and records in DATABASE_NAME where a row came from;
// OuvrirBaseEcritureType later reads that field to open the lines on the matching database.
const std::string& AideFormuleEcritureType() {
  static const std::string aide =
      "Vous pouvez utiliser dans les formules les éléments suivants :\n\n"
      "* +, -, *, /, (, ) : pour effectuer vos opérations.\n\n"
      "* N° : pour indiquer le numéro de ligne à prendre en considération.\n"
      "  Exemple : N°1 + N°2 (soit la somme de la ligne 1 + ligne 2).\n\n"
      "* SOLDE : pour récupérer le solde des lignes précédemment saisies, et\n"
      "  ce en valeur absolue.\n\n"
      "* SOLDE_DC : pour récupérer le solde des lignes précédemment saisies,\n"
      "  et ce signé (soit crédit négatif).\n\n"
      "* TAUX_TVA : pour récupérer le taux de TVA renseigné dans la fiche journaux.\n\n"
      "* F[...] : pour récupérer le solde du ou des comptes renseignés dans la sélection.\n"
      "  Exemple : F[707...] (soit le solde des comptes commençant par 707).\n"
      "            F[707:7071...] (soit le solde des comptes commençant par 707,\n"
      "            jusqu'aux comptes 7071999).\n\n"
      "Vous pouvez ainsi effectuer des formules telles que :\n"
      "   Solde / ( 1 + ( TAUX_TVA / 100 ))\n"
      "Pour obtenir le montant hors taxe des lignes précédentes.";
  return aide;
}

// Blanks around the code are ignored as well as letter case: " tva " is reserved too.
bool CodeEcritureTypeReserve(const std::string& Code) { return UpperCase(Trim(Code)) == CodeEcritureTypeTVA; }

// Both conditions count: an entry coded "TVA" in the dossier's own database gives false.
bool EstEcritureTypeTVACabinet(TNiveauParametrage Niveau, const std::string& Code) {
  return Niveau == TNiveauParametrage::tnpCommun && CodeEcritureTypeReserve(Code);
}

// Loads the codes once and tests the candidates in memory, so a number freed by a deletion is used
// again: with "#00000" and "#00002" present the answer is "#00001". Nothing is reserved in the
// database; two calls without an insertion in between return the same code.
std::string ProchainCodeMasque(const std::string& Alias) {
  std::vector<std::string> codes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, "SELECT ET_CODE FROM ECRITURE_TYPE");
       !q->Eof(); q->Next())
    codes.push_back(Trim(q->FieldByName("ET_CODE").AsString()));
  // 99999 is the last number that fits five digits, which keeps the code within the six characters
  // given to ET_CODE in the list below.
  for (int n = 0; n <= 99999; ++n) {
    const std::string code = Format("#%.5d", n);
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) return code;
  }
  throw EGestion("Plus aucun code de masque disponible !");
}

// The inner replacement must come first, since it is what turns "..." into the ",,," that the
// outer one looks for. "F[707...] * 1.2" becomes "F[707,,,] * 1,2", then "F[707...] * 1,2".
std::string FormuleStockee(const std::string& Texte) {
  return StringReplace(StringReplace(Trim(Texte), ".", ",", rfReplaceAll), ",,,", "...", rfReplaceAll);
}

// Replaces character by character, so the length is kept and a CR LF pair shows as two blanks.
std::string FormuleMasqueAffichee(const std::string& Texte) {
  std::string t = Texte;
  for (char& c : t)
    if (c == '\r' || c == '\n') c = ' ';
  return t;
}

// Works by filtering: whatever is not a digit, sign or separator is dropped before the conversion.
// With a decimal comma, "1 234.5 EUR" is reduced to "1234,5" and comes back with two decimals as
// "1234,50".
std::string MontantMasque(const std::string& Texte) {
  const char separateur = FormatSettings().DecimalSeparator;
  std::string nombre;
  for (char c : Texte) {
    if ((c >= '0' && c <= '9') || c == '-') nombre += c;
    else if (c == ',' || c == '.') nombre += separateur;
  }
  double v = 0;
  // A minus sign or separator is kept wherever it stands, so text such as "5-3" gets this far and
  // fails the conversion; it then gives an empty string, as does text without any digit.
  if (nombre.empty() || !TryStrToFloat(nombre, v)) return std::string();
  return FloatToStrFixe(v, 2);
}

std::string CompteLigneType(const std::string& Texte) { return UpperCase(Trim(SansAccents(Texte))); }
// Unlike CompteLigneType, neither trims nor strips accents; CodeSens does both when a word has to
// be recognised.
std::string SensLigneType(const std::string& Texte) { return UpperCase(Texte); }

// Accents go before the comparison, so "Crédit", "credit" and "c" all give "C". An unknown word
// gives the same empty string as an empty input, and the caller cannot tell them apart.
std::string CodeSens(const std::string& Texte) {
  const std::string t = UpperCase(Trim(SansAccents(Texte)));
  if (t.empty()) return std::string();
  if (t == "A" || t == "AUTOMATIQUE") return "A";
  if (t == "C" || t == "CREDIT") return "C";
  if (t == "D" || t == "DEBIT") return "D";
  return std::string();
}

// Reverse of CodeSens for display. An unknown code is returned exactly as received, untrimmed, so
// that unexpected data stays visible in place of a blank.
std::string LibelleSens(const std::string& Code) {
  const std::string c = UpperCase(Trim(Code));
  if (c == "A") return "Automatique";
  if (c == "C") return "Crédit";
  if (c == "D") return "Débit";
  return Code;
}

// ET_MASQUE_SAISIE is not tested, so a mask having this code counts as well.
bool EcritureTypeExiste(const std::string& Alias, const std::string& Code) {
  return KELBdd::CompterNbEnregRequete(
             Alias, "SELECT ET_CODE FROM ECRITURE_TYPE WHERE ET_CODE = " + KELValSQLJet::Instance().Texte(Code)) > 0;
}

// When the source has no such entry it returns before the target is touched, so an existing entry
// of that code there survives. The copy is written with ET_MASQUE_SAISIE at FALSE whatever the
// source holds.
void TransfererEcritureType(const std::string& Code, const std::string& AliasSource, const std::string& AliasCible) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  const std::string code = sql.Texte(Code);
  std::string libelle;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasSource, "SELECT ET_LIB FROM ECRITURE_TYPE WHERE ET_CODE = " + code);
    if (q->Eof()) return;
    libelle = q->FieldByName("ET_LIB").AsString();
  }
  // The statements are complete before the first deletion: a failure while reading the source
  // therefore costs the target nothing. LT_CODE is absent from the column list, so the source's
  // line keys are not carried over.
  std::vector<std::string> insertions;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           AliasSource, "SELECT LT_LIB, LT_ORDRE, LT_CPT, LT_COL, LT_MONTANT FROM LIGNE_TYPE WHERE ET_CODE = " + code +
                            " ORDER BY LT_ORDRE");
       !q->Eof(); q->Next())
    insertions.push_back(Format("INSERT INTO LIGNE_TYPE (LT_LIB, LT_ORDRE, LT_CPT, LT_COL, LT_MONTANT, ET_CODE) VALUES "
                                "(%s, %d, %s, %s, %s, %s)",
                                sql.Texte(q->FieldByName("LT_LIB").AsString()), q->FieldByName("LT_ORDRE").AsInteger(),
                                sql.Texte(q->FieldByName("LT_CPT").AsString()), sql.Texte(q->FieldByName("LT_COL").AsString()),
                                sql.Texte(q->FieldByName("LT_MONTANT").AsString()), code));
  // Only the firm's alias selects the firm's database; any other value of AliasCible ends up in
  // the dossier's.
  TKELDataBase& cible = AliasCible == AliasNiveau(TNiveauParametrage::tnpCommun) ? DataModuleBDDCompta().DatabaseC_COMPTA()
                                                                                 : DataModuleBDDCompta().DatabaseD_COMPTA();
  // Opened only now, so that the block spans just the deletions and insertions. Leaving the
  // function through an exception skips Valider.
  TTransactionEcriture bloc(cible);
  KELBdd::ExecuterSQL(cible, "DELETE FROM LIGNE_TYPE WHERE ET_CODE = " + code);
  KELBdd::ExecuterSQL(cible, "DELETE FROM ECRITURE_TYPE WHERE ET_CODE = " + code);
  KELBdd::ExecuterSQL(cible, "INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES (" + code + ", " +
                                 sql.Texte(libelle) + ", FALSE)");
  for (const std::string& i : insertions) KELBdd::ExecuterSQL(cible, i);
  bloc.Valider();
}

namespace {

// An older web copy keeps LT_MONTANT as a number column, where a formula cannot go.
void MontantLigneTypeEnTexte(TKELDataBase& Web) {
  // Stays empty when the column is not found or has no "Type" field, and then no test below
  // matches and nothing is altered.
  std::string type;
  try {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Web, "SHOW COLUMNS FROM LIGNE_TYPE LIKE \"LT_MONTANT\"");
    if (!q->Eof() && q->FindField("Type") != nullptr) type = LowerCase(q->FieldByName("Type").AsString());
  } catch (const std::exception&) {
    // A server that cannot answer the question keeps its column as it is; the copy goes on without
    // the conversion.
    return;
  }
  // Compared by prefix because the type may carry a size: "decimal(15,2)" matches, while
  // "varchar(255)" does not, so a column already converted is not altered again.
  if (type.rfind("double", 0) == 0 || type.rfind("float", 0) == 0 || type.rfind("decimal", 0) == 0)
    KELBdd::ExecuterSQL(Web, "ALTER TABLE LIGNE_TYPE MODIFY LT_MONTANT VARCHAR(255)");
}

// An empty number stays empty: an empty forced VAT is none, not a VAT of 0.
std::string NombreOuNul(const TField& F) { return F.IsNull() ? "NULL" : KELValSQL::Double(F.AsFloat()); }

}  // namespace

// The dossier is read in full before the web copy is changed. Entries are queued ahead of lines,
// so the inserts run parents first, while the deletions run the other way round.
void RecopierEcrituresTypesWeb(TKELDataBase& Web) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::vector<std::string> requetes;
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ET_CODE, ET_LIB, ET_MASQUE_SAISIE FROM ECRITURE_TYPE ORDER BY ET_CODE");
       !q->Eof(); q->Next())
    requetes.push_back(Format("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES (%s, %s, %d)",
                              sql.Texte(q->FieldByName("ET_CODE").AsString()), sql.Texte(q->FieldByName("ET_LIB").AsString()),
                              q->FieldByName("ET_MASQUE_SAISIE").AsBoolean() ? 1 : 0));
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT LT_CODE, LT_LIB, LT_ORDRE, LT_CPT, LT_COL, ET_CODE, LT_TVA_CODE, LT_TVA_MONTANT, LT_QTE, "
                          "LT_UNITE, LT_FORMULE, LT_MONTANT FROM LIGNE_TYPE ORDER BY LT_CODE");
       !q->Eof(); q->Next()) {
    // Quotes a text column of the current row; it refers to q, so it is valid only within this
    // turn of the loop.
    const auto texte = [&](const char* C) { return sql.Texte(q->FieldByName(C).AsString()); };
    requetes.push_back(Format("INSERT INTO LIGNE_TYPE (LT_CODE, LT_LIB, LT_ORDRE, LT_CPT, LT_COL, ET_CODE, LT_TVA_CODE, "
                              "LT_TVA_MONTANT, LT_QTE, LT_UNITE, LT_FORMULE, LT_MONTANT) VALUES (%d, %s, %d, %s, %s, %s, "
                              "%s, %s, %s, %s, %s, %s)",
                              q->FieldByName("LT_CODE").AsInteger(), texte("LT_LIB"), q->FieldByName("LT_ORDRE").AsInteger(),
                              texte("LT_CPT"), texte("LT_COL"), texte("ET_CODE"), texte("LT_TVA_CODE"),
                              NombreOuNul(q->FieldByName("LT_TVA_MONTANT")), NombreOuNul(q->FieldByName("LT_QTE")),
                              texte("LT_UNITE"), texte("LT_FORMULE"), texte("LT_MONTANT")));
  }
  // Must stay ahead of the transaction: SHOW COLUMNS and MODIFY are MySQL syntax, and there ALTER
  // TABLE commits implicitly, which would end an open block.
  MontantLigneTypeEnTexte(Web);
  TTransactionEcriture bloc(Web);
  KELBdd::ExecuterSQL(Web, "DELETE FROM LIGNE_TYPE");
  KELBdd::ExecuterSQL(Web, "DELETE FROM ECRITURE_TYPE");
  for (const std::string& r : requetes) KELBdd::ExecuterSQL(Web, r);
  bloc.Valider();
}

// ---- The list the entry forms offer --------------------------------------------------------------------------

TChargerEcrType::TChargerEcrType() : FAttente(std::make_unique<TAttente>("AttenteChargerEcrType")) {
  FAttente->SetTexte("Chargement des écritures types...");
  FAttente->SetPosition(0);
  FAttente->SetValeurMax(0);
  // The callback keeps the address of this object, which is why the class cannot be copied.
  // Chargement is run by the wait window, from Executer.
  FAttente->SurTraitement = [this](TAttente*) { Chargement(); };
}

// Defined here, where TAttente is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
TChargerEcrType::~TChargerEcrType() = default;

// Refuses a TKELDataSet that is not a TKELTable. A plain memory table passes, and so does null,
// which makes Charger do nothing. The pointer is only borrowed: the dataset must outlive the
// loading.
void TChargerEcrType::SetDataSet(TMemTable* Valeur) {
  if (Valeur != nullptr && dynamic_cast<TKELTable*>(Valeur) == nullptr && dynamic_cast<TKELDataSet*>(Valeur) != nullptr)
    throw EGestion("TChargerEcrType: Le DataSet doit être du type TKELTable ou TKbmMemTable");
  FDataSet = Valeur;
}

void TChargerEcrType::Charger() {
  if (FDataSet != nullptr) FAttente->Executer();
}

// Relies on Charger having checked that FDataSet is not null. The dataset is rebuilt from scratch,
// so its earlier fields and rows are lost.
void TChargerEcrType::Chargement() {
  TMemTable& d = *FDataSet;
  // Closed first, because the field definitions can only be replaced on an inactive dataset.
  d.Close();
  d.Fields().Clear();
  d.FieldDefs().Clear();
  d.FieldDefs().Add("ET_CODE", ftString, 6);
  d.FieldDefs().Add("ET_LIB", ftString, 30);
  d.FieldDefs().Add("ORIGINE", ftString, 11);
  d.FieldDefs().Add("DATABASE_NAME", ftString, 11);
  d.Open();
  d.FieldByName("ET_CODE").SetDisplayLabel("Code");
  d.FieldByName("ET_CODE").SetDisplayWidth(12);
  d.FieldByName("ET_LIB").SetDisplayLabel("Libellé");
  d.FieldByName("ET_LIB").SetDisplayWidth(32);
  d.FieldByName("ORIGINE").SetDisplayLabel("Niveau");
  d.FieldByName("ORIGINE").SetDisplayWidth(11);
  d.FieldByName("DATABASE_NAME").SetVisible(false);
  if (auto* table = dynamic_cast<TKELTable*>(&d)) table->EmptyTable();
  else d.EmptyTable();
  // The order decides who wins: the firm's rows go in first and the dossier's overwrite them. If
  // both have "ACH", one row remains, with the dossier's label, "Dossier" and DB_D_COMPTA.
  for (const auto& [alias, origine] : {std::pair{"DB_C_COMPTA", "Cabinet"}, std::pair{"DB_D_COMPTA", "Dossier"}}) {
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
             alias, "SELECT ET_CODE, ET_LIB FROM ECRITURE_TYPE WHERE (ET_MASQUE_SAISIE = FALSE) ORDER BY ET_CODE");
         !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("ET_CODE").AsString();
      const std::string libelle = q->FieldByName("ET_LIB").AsString();
      FAttente->SetTexte("Chargement des écritures types " + code + " " + libelle);
      if (!d.Active()) d.Open();
      // FindKey searches the current index, hence the need for one on ET_CODE; a hit edits the row
      // in place, so a code appears once.
      if (d.FindKey({Variant(code)})) d.Edit();
      else d.Append();
      d.FieldByName("ET_CODE").SetAsString(code);
      d.FieldByName("ET_LIB").SetAsString(libelle);
      d.FieldByName("DATABASE_NAME").SetAsString(alias);
      d.FieldByName("ORIGINE").SetAsString(origine);
      d.Post();
    }
  }
}

void ChargerEcrituresTypesDans(TMemTable& Table) {
  TChargerEcrType chargeur;
  chargeur.SetDataSet(&Table);
  chargeur.Charger();
}

// Moves Liste onto the row of Code as a side effect. It does not select the lines of Code itself:
// emptiness is judged on what Lignes shows as the caller has set it up.
bool OuvrirBaseEcritureType(const std::string& Code, TMemTable& Liste, TKELTable& Lignes) {
  if (!Liste.FindKey({Variant(Code)})) return false;
  const std::string base = Liste.FieldByName("DATABASE_NAME").AsString();
  // Already open on the right database: left open, which spares a reload.
  if (Lignes.Active() && Lignes.DatabaseName() == base) return !Lignes.IsEmpty();
  // The database name can only be changed while the table is closed.
  if (Lignes.Active()) Lignes.Close();
  Lignes.SetDatabaseName(base);
  Lignes.Open();
  return !Lignes.IsEmpty();
}

}  // namespace kel
