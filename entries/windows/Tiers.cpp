// The rules of the third party card (see Tiers.h).
#include "entries/windows/Tiers.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/BAPBAE.h"
#include "entries/windows/OutilsInternes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

using fenetressaisie::Sql;

using fenetressaisie::Commence;

namespace {

// The value a field of a row reads as text.
std::string Texte(const TMemTable& T, const char* Champ) { return T.FieldByName(Champ).AsString(); }

}  // namespace

// The letters are not all initials of the labels: "Aucun" is 'R', "Acompte" 'N' and "Carte
// bancaire" 'B'. A code must be taken from this table, not worked out from the label.
const std::array<std::pair<const char*, char>, 9> ReglementsTiers = {{{"Aucun", 'R'},
                                                                       {"Prélèvement", 'P'},
                                                                       {"LCR magnétique", 'L'},
                                                                       {"Chèque", 'C'},
                                                                       {"Espèce", 'E'},
                                                                       {"Traite", 'T'},
                                                                       {"Carte bancaire", 'B'},
                                                                       {"Virement", 'V'},
                                                                       {"Acompte", 'N'}}};

// The flags are tested in order and the first one set wins: doubtful debts before clients, clients
// before suppliers. With none set the filter is empty. The star ends a prefix, so '411*' matches
// each account starting with 411.
std::string FiltreTiers(bool CreanceDouteuse, bool QueClients, bool QueFournisseurs) {
  if (CreanceDouteuse) return "CPT_CODE = 'C*' OR CPT_CODE = '416*' OR CPT_CODE = '411*'";
  if (QueClients) return "CPT_CODE = 'C*' OR CPT_CODE = '411*'";
  if (QueFournisseurs) return "CPT_CODE = 'F*'";
  return std::string();
}

// The match is on the start of the number: "604100" qualifies by "604", while "605000" does not.
bool EstCompteDAS2(const std::string& C) {
  return Commence(C, "61") || Commence(C, "62") || Commence(C, "604") || Commence(C, "7069");
}

// Each test protects the next one. A missing table, a closed table or a table without this column
// answers false, and FieldByName is reached only when the column exists.
bool DossierDepensesRecettes() {
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  return p != nullptr && p->Active() && p->FindField("PAR_DEPENSES_RECETTES") != nullptr &&
         p->FieldByName("PAR_DEPENSES_RECETTES").AsBoolean();
}

// An empty number counts as French, so a card not yet filled in is handled as a French one.
bool CEEFrancaise(const std::string& Cee) { return Cee.empty() || Commence(Cee, "FR"); }

// The key is the two characters after the country code: "FR40123456789" gives "40". A number of
// two characters or fewer has no key and gives an empty text.
std::string CleCEE(const std::string& Cee) { return Cee.size() > 2 ? Cee.substr(2, 2) : std::string(); }

// The key is cut or padded with spaces to exactly two characters, so the SIREN starts at the fifth
// position and CleCEE finds the key where it expects it. Key "4" gives "FR4 " followed by the
// SIREN, which is added as received.
std::string ComposerCEE(const std::string& Cle, const std::string& Siren) {
  std::string cle = Cle.substr(0, std::min<size_t>(Cle.size(), 2));
  cle.resize(2, ' ');
  return "FR" + cle + Siren;
}

// ---- Opening on an account ------------------------------------------------------------------------------------------

namespace {

// Makes the account in the dossier's chart; another user may have made it meanwhile.
void CreerCompteTiers(const std::string& Code, const std::string& Libelle) {
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // An account already in the chart is left as it is, label included.
  if (comptes.FindKey({Variant(Code)})) return;
  try {
    comptes.Append();
    comptes.FieldByName("CPT_CODE").SetAsString(Code);
    comptes.FieldByName("CPT_CATEG").SetAsString(std::string(1, CategorieCompte(Code)));
    // The row is posted first with its code and category alone, then reopened for the label and
    // the other settings, which need a second Post.
    comptes.Post();
    KELBdd::EditerEnreg(comptes);
    comptes.FieldByName("CPT_LIB").SetAsString(Libelle);
    comptes.FieldByName("CPT_LETTRABLE").SetAsString("O");
    comptes.FieldByName("CPT_JNL_CENTR").SetAsString("R");
    comptes.Post();
  } catch (const std::exception& e) {
    // A row still being inserted or edited is abandoned first, so that the table is back to
    // browsing before it is refreshed.
    if (comptes.State() == dsInsert || comptes.State() == dsEdit) comptes.Cancel();
    KELBdd::RafraichirTables({&comptes});
    // The error matters only if the account is still missing after the refresh. If another user
    // created it in the meantime, the search finds it and the work goes on with that account;
    // otherwise the caller gets the message as an EGestion.
    if (!comptes.FindKey({Variant(Code)})) throw EGestion(MessageException(e));
  }
}

}  // namespace

// Finds the third party of the account or adds it, fills it from the identity received, posts it
// and returns its TIER_CODE. The table is left open, indexed on CPT_CODE and placed on that row.
int32_t OuvrirTiersSurCompte(TKELTable& TableTIERS, TTypeAccesTiers Tat, const TIdentiteTiers& I) {
  const std::string compte = Trim(I.Compte);
  if (!TableTIERS.Active()) TableTIERS.Open();
  // FindKey searches on the current index, so the table must be on CPT_CODE before the account is
  // looked up.
  if (TableTIERS.IndexName() != "CPT_CODE") TableTIERS.SetIndexName("CPT_CODE");
  if (TableTIERS.FindKey({Variant(compte)})) {
    KELBdd::EditerEnreg(TableTIERS);
  } else {
    // For a dossier the account is made before the third party that refers to it, with the company
    // name as its label. The other access types do not touch the chart.
    if (Tat == tatDossier) CreerCompteTiers(compte, Trim(I.RaisonSociale));
    TableTIERS.Append();
  }
  // Each column is paired with a pointer into I, so nothing is copied before the loop.
  const std::pair<const char*, const std::string*> valeurs[] = {
      {"CPT_CODE", &I.Compte},      {"TIER_RS", &I.RaisonSociale}, {"TIER_SIREN", &I.Siren},
      {"TIER_NIC", &I.Nic},         {"TIER_NUM_VOIE", &I.NumVoie}, {"TIER_NAT_VOIE", &I.NatVoie},
      {"TIER_CPLT", &I.Complement}, {"TIER_BUREAU", &I.Bureau},    {"TIER_POSTAL", &I.Postal},
      {"TIER_PAYS", &I.Pays},       {"TIER_TEL", &I.Tel},          {"TIER_FAX", &I.Fax},
      {"TIER_ADR_EMAIL", &I.Email}};
  // Blank values are skipped: on an existing third party, an identity without a telephone number
  // leaves the recorded one in place.
  for (const auto& [champ, valeur] : valeurs)
    if (!Trim(*valeur).empty()) TableTIERS.FieldByName(champ).SetAsString(Trim(*valeur));
  // This flag is written on each call, for an existing row too, and it is false for any access
  // type other than the dossier.
  TableTIERS.FieldByName("TIER_BAP_BAE_AUTO").SetAsBoolean(Tat == tatDossier && TiersBAPBAEAuto(compte));
  TableTIERS.Post();
  // The code is read after Post, once the row is stored.
  return TableTIERS.FieldByName("TIER_CODE").AsInteger();
}

// ---- Deletion -------------------------------------------------------------------------------------------------------

std::string RefusSuppressionTiers(int32_t TierCode) {
  // An empty text means that nothing prevents the deletion; otherwise the text is the message to
  // show. The doubtful debts are looked at before the DAS2, so a third party present in both gets
  // the first message.
  TKELDataBase& revision = DataModuleBDDGuideRev().DatabaseD_REVISION();
  // Both checks read the revision base. When it is not connected they are not made and no refusal
  // is given.
  if (!revision.Connected()) return std::string();
  if (KELBdd::CompterNbEnregRequete(revision, Format("SELECT * FROM CREANCE WHERE (TIER_CODE = %d)", TierCode)) > 0)
    return "Impossible de supprimer ce Tiers car il a des créances douteuses !";
  if (KELBdd::CompterNbEnregRequete(revision, Format("SELECT * FROM DAS2 WHERE (TIER_CODE = %d)", TierCode)) > 0)
    return "Impossible de supprimer ce tiers présent dans la DAS2 !";
  return std::string();
}

// Clears what hangs on the account, not the dossier's own TIERS row. The category chooses the
// table of forced amounts, client or supplier, and other categories have none to clear.
void SupprimerDependancesTiers(const std::string& Compte) {
  const char categorie = CategorieCompte(Compte);
  if (categorie == 'C') KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM CLT_MT_FORCE WHERE CMF_CPT = " + Sql().Texte(Compte));
  if (categorie == 'F') KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM FOURN_MT_FORCE WHERE FMF_CPT = " + Sql().Texte(Compte));
  // The web base is reached only when it is connected. Its TIERS row is found by account, as in
  // RecopierTiersWeb, not by TIER_CODE.
  if (DossierWebConnecte(false))
    KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), "DELETE FROM TIERS WHERE CPT_CODE = " + Sql().Texte(Compte));
}

// ---- Common suppliers -----------------------------------------------------------------------------------------------

std::vector<std::string> ComptesFournisseursCommuns() {
  std::vector<std::string> comptes;
  // The query owns the rows and lives as long as the loop. It has neither condition nor order, so
  // the accounts come as the base gives them.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CPT_CODE FROM TIERS"); !q->Eof(); q->Next())
    comptes.push_back(q->FieldByName("CPT_CODE").AsString());
  return comptes;
}

bool EstFournisseurCommun(const std::string& Compte) {
  return KELBdd::CompterNbEnregRequete("DB_C_COMPTA", "SELECT CPT_CODE FROM TIERS WHERE CPT_CODE = " + Sql().Texte(Compte)) > 0;
}

// Copies a third party of the dossier, with its recognition zones, into the common suppliers and
// returns its new code. Everything is read and checked first, then written in one transaction. An
// unknown third party or an account already present raises EGestion before any write.
int32_t CopierTiersCommun(int32_t TierCode) {
  // TIER_CODE is left out on purpose of the copy: the new row gets its own number in the common
  // base. The bank code and the automatic approval flag are not carried over either.
  static const char* const colonnes[] = {"CPT_CODE",      "TIER_RS",        "TIER_NUM_VOIE", "TIER_NAT_VOIE", "TIER_HAMEAU",
                                         "TIER_CPLT",     "TIER_POSTAL",    "TIER_BUREAU",   "TIER_TEL",      "TIER_FAX",
                                         "TIER_INSEE",    "TIER_SIREN",     "TIER_NIC",      "TIER_CEE",      "TIER_FRP",
                                         "TIER_APE",      "TIER_CDI",       "TIER_REF",      "TIER_REGL",     "TIER_PROFESSION",
                                         "TIER_PRENOM",   "TIER_ADR_EMAIL", "TIER_PAYS",     "TIER_TITRE",    "TIER_ZONE_OCR"};
  std::unique_ptr<TKELQuery> tiers =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT * FROM TIERS WHERE (TIER_CODE = %d)", TierCode));
  if (tiers->Eof()) throw EGestion("Le tiers n'existe pas !");
  const std::string compte = Texte(*tiers, "CPT_CODE");
  if (EstFournisseurCommun(compte))
    throw EGestion("Copie impossible, le compte Tiers existe déjà dans les Fournisseurs communs !");
  std::string noms, valeurs;
  for (const char* c : colonnes) {
    // Names and values grow in the same pass, which keeps each value facing its column in the
    // INSERT.
    noms += (noms.empty() ? "" : ", ") + std::string(c);
    valeurs += (valeurs.empty() ? "" : ", ") + Sql().Texte(Texte(*tiers, c));
  }
  // Each zone is prepared as the start of a VALUES list; only the new TIER_CODE is missing, and it
  // is known once the third party is inserted.
  std::vector<std::string> zones;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", Format("SELECT * FROM RECO_TIERS WHERE TIER_CODE = %d", TierCode));
       !q->Eof(); q->Next()) {
    // The zones' columns are numbers or texts as the base was made: each keeps its own kind.
    const auto reel = [&](const char* C) {
      const TField& f = q->FieldByName(C);
      // A null must be caught before the conversions, otherwise the copy would hold an empty text
      // or a 0 in place of NULL.
      if (f.IsNull()) return std::string("NULL");
      if (f.DataType() == ftString || f.DataType() == ftWideString || f.DataType() == ftMemo) return Sql().Texte(f.AsString());
      return KELValSQL::Double(f.AsFloat());
    };
    // The order of these six values must follow the column list of the INSERT INTO RECO_TIERS
    // below; moving one without the other would put a value in the wrong column.
    zones.push_back(Sql().Texte(Texte(*q, "RECO_TYPE")) + ", " + reel("RECO_TAUX") + ", " + reel("RECO_LEFT") + ", " +
                    reel("RECO_RIGHT") + ", " + reel("RECO_TOP") + ", " + reel("RECO_BOTTOM"));
  }
  TKELDataBase& cabinet = DataModuleBDDCompta().DatabaseC_COMPTA();
  TTransactionEcriture bloc(cabinet);
  // The third party goes in before its zones because they need the code returned here.
  const int32_t code =
      KELBdd::ExecuterSQLInsert("DB_C_COMPTA", "INSERT INTO TIERS (" + noms + ") VALUES (" + valeurs + ")", true);
  for (const std::string& z : zones)
    KELBdd::ExecuterSQL(cabinet, "INSERT INTO RECO_TIERS (RECO_TYPE, RECO_TAUX, RECO_LEFT, RECO_RIGHT, RECO_TOP, "
                                 "RECO_BOTTOM, TIER_CODE) VALUES (" + z + ", " + std::to_string(code) + ")");
  // Reached only when the third party and all its zones are written: an exception in any insert
  // leaves the block before this call.
  bloc.Valider();
  return code;
}

// ---- Add dialog -------------------------------------------------------------------------------------------------------

std::string FiltreComptesAjoutTiers(bool CreanceDouteuse, bool DepensesRecettes) {
  if (CreanceDouteuse)
    return "CPT_COL = 'False' AND CPT_ACT = 'O' AND CPT_CODE = 'C*' OR CPT_CODE = '416*' OR CPT_CODE = '411*'";
  // In a "dépenses/recettes" dossier the list also takes the accounts flagged CPT_DAS2, whatever
  // their number.
  return std::string("CPT_COL = 'False' AND CPT_CODE = 'F*' OR CPT_CODE = 'C*' OR CPT_CODE = '416*' OR CPT_CODE = '411*'") +
         (DepensesRecettes ? " OR CPT_DAS2 = 'True'" : "");
}

// An empty text means the account is accepted. "411000" passes in any dossier, "622600" only with
// DepensesRecettes, and "512000" in neither case. The two messages differ because the first one
// also tells where the option is set.
std::string RefusCompteTiers(const std::string& C, bool DepensesRecettes) {
  const bool tiers = Commence(C, "C") || Commence(C, "F") || Commence(C, "416") || Commence(C, "411");
  if (!DepensesRecettes) {
    if (tiers) return std::string();
    return "Un tiers doit être un compte \"client\", \"fournisseur\", \"416\" ou \"411\".\r\nComptes \"61/62/604/7069\" "
           "possibles en dépenses/recettes (Fichiers\\Paramètres\\Général) !";
  }
  if (tiers || EstCompteDAS2(C)) return std::string();
  return "On ne peut créer un tiers que sur un compte \"client\", \"fournisseur\", \"416\", \"411\", \"61\", \"62\", "
         "\"604\" ou \"7069\" !";
}

// NbTiers is the number of third parties already on the account: with none, the first is accepted
// whatever the account. A client account may carry several as long as the dossier is not
// published; a supplier account may not.
std::string RefusSecondTiers(const std::string& Compte, int32_t NbTiers, bool PublieWeb) {
  if (NbTiers <= 0) return std::string();
  if (CategorieCompte(Compte) == 'F') return "Il n'est pas possible de créer deux Tiers sur un même compte fournisseur !";
  // The web copy finds its TIERS row by account alone, so a second third party on the same account
  // would overwrite the first one there.
  if (PublieWeb)
    return "Il n'est pas possible de créer deux Tiers sur un même compte lorsque le dossier est publié sur i-Volta !";
  return std::string();
}

// ---- Reminders of the account --------------------------------------------------------------------------------------

TRelancesCompte LireRelancesCompte(const std::string& Compte) {
  TRelancesCompte r;
  // Only an account of category C with CPT_COL false is found. For any other, the result comes
  // back with Trouve false and its default values, so Trouve must be tested before the rest is
  // used.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_NIV_REL, CPT_SEUIL_REL, CPT_DATE_REL FROM COMPTE WHERE (CPT_COL = FALSE) AND "
                     "(CPT_CATEG = \"C\") AND (CPT_CODE = " + Sql().Texte(Compte) + ")");
  if (q->Eof()) return r;
  r.Trouve = true;
  // The level is given as stored, counted from 1, whereas EcrireRelancesCompte takes an index
  // counted from 0.
  r.Niveau = q->FieldByName("CPT_NIV_REL").AsInteger();
  r.Seuil = Currency::DepuisDouble(q->FieldByName("CPT_SEUIL_REL").AsFloat());
  // A null date reads as 0, the same as the stored zero date, so callers have a single value for
  // "no date".
  const TDateTime d = q->FieldByName("CPT_DATE_REL").IsNull() ? 0 : q->FieldByName("CPT_DATE_REL").AsDateTime();
  r.Date = d == 0 ? 0 : d;
  return r;
}

void EcrireRelancesCompte(const std::string& Compte, int32_t IndexNiveau, Currency Seuil, TDateTime Date) {
  // The list index starts at 0 and the stored level at 1: index 0 is written as level 1.
  const int32_t niveau = IndexNiveau + 1;
  // An account that is not to be reminded keeps no threshold: 0 is written whatever amount was
  // passed.
  const std::string seuil = niveau == NiveauNePasRelancer ? std::string("0") : KELValSQL::Monnaie(Seuil);
  // No date is stored as 30/12/1899, day 0 of TDateTime, and not as NULL; LireRelancesCompte reads
  // it back as 0.
  const std::string date = Date == 0 ? std::string("DATESERIAL(1899, 12, 30)") : Sql().LaDate(Date);
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE COMPTE SET CPT_NIV_REL = %d, CPT_SEUIL_REL = %s, CPT_DATE_REL = %s "
                                            "WHERE CPT_CODE = %s",
                                            niveau, seuil, date, Sql().Texte(Compte)));
  // The web copy receives the level and the threshold but not the date.
  if (DossierWebConnecte(false))
    KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                        Format("UPDATE COMPTE SET CPT_NIV_REL = %d, CPT_SEUIL_REL = %s WHERE CPT_CODE = %s", niveau, seuil,
                               Sql().Texte(Compte)));
}

// ---- Web copy -------------------------------------------------------------------------------------------------------

namespace {

// Unlike the dossier's reminder date, an absent date goes to the web as NULL, whether the field is
// null or holds the zero date.
std::string DateWeb(const TField& F) {
  if (F.IsNull() || F.AsDateTime() == 0) return "NULL";
  return KELValSQLJet::Instance().LaDate(F.AsDateTime());
}

}  // namespace

// Writes the current row of Tiers to the web base, then that of Banque when there is one. Each row
// is updated if its key is already there and inserted otherwise, so the copy can be repeated
// without making duplicates.
void RecopierTiersWeb(TKELDataBase& Web, TMemTable& Tiers, TMemTable* Banque) {
  static const char* const colonnes[] = {"CPT_CODE",   "TIER_RS",    "TIER_NUM_VOIE",  "TIER_NAT_VOIE", "TIER_HAMEAU",
                                         "TIER_CPLT",  "TIER_POSTAL", "TIER_BUREAU",   "TIER_TEL",      "TIER_FAX",
                                         "TIER_INSEE", "TIER_SIREN", "TIER_NIC",       "TIER_CEE",      "TIER_FRP",
                                         "TIER_APE",   "TIER_CDI",   "TIER_REF",       "TIER_REGL",     "TIER_PROFESSION",
                                         "TIER_PRENOM", "TIER_ADR_EMAIL", "TIER_PAYS"};
  const std::string compte = Texte(Tiers, "CPT_CODE");
  std::vector<std::pair<std::string, std::string>> valeurs;
  for (const char* c : colonnes) valeurs.emplace_back(c, Sql().Texte(Texte(Tiers, c)));
  // These two values bypass the text quoting used for the columns above: the flag goes as 1 or 0
  // and the bank code as a bare number.
  valeurs.emplace_back("TIER_BAP_BAE_AUTO", Tiers.FieldByName("TIER_BAP_BAE_AUTO").AsBoolean() ? "1" : "0");
  valeurs.emplace_back("BQE_CODE", std::to_string(Tiers.FieldByName("BQE_CODE").AsInteger()));
  // The values must arrive as finished SQL, quoted where needed, because they are joined as they
  // stand. The same pairs serve the UPDATE and the INSERT, so for a new row they must include the
  // key.
  const auto ecrire = [&Web](const std::string& Table, const std::string& Condition,
                             const std::vector<std::pair<std::string, std::string>>& V) {
    if (KELBdd::CompterNbEnregRequete(Web, "SELECT * FROM " + Table + " WHERE " + Condition) > 0) {
      std::string s;
      for (const auto& [c, v] : V) s += (s.empty() ? "" : ", ") + c + " = " + v;
      KELBdd::ExecuterSQL(Web, "UPDATE " + Table + " SET " + s + " WHERE " + Condition);
    } else {
      std::string n, l;
      for (const auto& [c, v] : V) {
        n += (n.empty() ? "" : ", ") + c;
        l += (l.empty() ? "" : ", ") + v;
      }
      KELBdd::ExecuterSQL(Web, "INSERT INTO " + Table + " (" + n + ") VALUES (" + l + ")");
    }
  };
  ecrire("TIERS", "CPT_CODE = " + Sql().Texte(compte), valeurs);
  // The bank is optional: a null pointer, a closed or empty table, or a bank code of 0 ends the
  // copy with the third party alone.
  if (Banque == nullptr || !Banque->Active() || Banque->IsEmpty() || Banque->FieldByName("BQE_CODE").AsInteger() == 0) return;
  static const char* const textesBanque[] = {"BQE_LIB",    "BQE_DOM",     "BQE_ETAB",     "BQE_GUICHET", "BQE_CPT",
                                             "BQE_REGL",   "BQE_NUM_VOIE", "BQE_NAT_VOIE", "BQE_HAMEAU",  "BQE_CPLT",
                                             "BQE_POSTAL", "BQE_BUREAU",  "BQE_IBAN",     "BQE_SWIFT",   "BQE_RUM"};
  std::vector<std::pair<std::string, std::string>> banque;
  for (const char* c : textesBanque) banque.emplace_back(c, Sql().Texte(Texte(*Banque, c)));
  banque.emplace_back("TIER_CODE", std::to_string(Banque->FieldByName("TIER_CODE").AsInteger()));
  banque.emplace_back("BQE_DATE_RUM", DateWeb(Banque->FieldByName("BQE_DATE_RUM")));
  banque.emplace_back("BQE_DATE_FRST", DateWeb(Banque->FieldByName("BQE_DATE_FRST")));
  const std::string code = std::to_string(Banque->FieldByName("BQE_CODE").AsInteger());
  // The bank's key is added only for a row that does not exist yet, since the INSERT needs it. For
  // TIERS the key is already among the copied columns.
  if (KELBdd::CompterNbEnregRequete(Web, "SELECT * FROM BANQUE WHERE BQE_CODE = " + code) == 0)
    banque.emplace_back("BQE_CODE", code);
  ecrire("BANQUE", "BQE_CODE = " + code, banque);
}

// ---- Automatic approval -------------------------------------------------------------------------------------------

std::string QuestionBAPAuto(const std::string& Compte, bool Active) {
  // Only category C speaks of collecting; any other category gets the wording for payment.
  const std::string genre = CategorieCompte(Compte) == 'C' ? "bon à encaisser" : "bon à payer";
  // Active is the state the user has just chosen, so true asks whether to apply the approval to
  // the unpaid items and false whether to remove it.
  if (Active)
    return "Vous venez d'activer la gestion automatique du " + genre + ".\r\nVoulez-vous l'appliquer sur " +
           "toutes les lignes d'écritures et les échéances non réglées de ce tiers ?";
  return "Vous venez de désactiver la gestion automatique du " + genre + ".\r\nVoulez-vous les supprimer pour " +
         "toutes les lignes d'écritures et les échéances non réglées de ce tiers ?";
}

// Adds or removes the automatic approval on the account's due dates and entry lines. Both
// statements stand in one transaction, and Valider is reached only if both succeed, so that due
// dates and lines stay in agreement.
void AppliquerBAPAuto(const std::string& Compte, bool Active) {
  TKELDataBase& dossier = DataModuleBDDCompta().DatabaseD_COMPTA();
  // The start of the financial year is read once, so both statements work from the same date.
  const TDateTime debut = DebutExercice();
  TTransactionEcriture bloc(dossier);
  if (Active) {
    // The additions are given the collaborator's code; the removals below take only the account
    // and the start date.
    KELBdd::ExecuterSQL(dossier, RequeteAjoutBAPAutoEcheances(Compte, CodeCollaborateur(), debut));
    KELBdd::ExecuterSQL(dossier, RequeteAjoutBAPAutoLignes(Compte, CodeCollaborateur(), debut));
  } else {
    KELBdd::ExecuterSQL(dossier, RequeteSuppressionBAPAutoEcheances(Compte, debut));
    KELBdd::ExecuterSQL(dossier, RequeteSuppressionBAPAutoLignes(Compte, debut));
  }
  bloc.Valider();
}

}  // namespace kel
