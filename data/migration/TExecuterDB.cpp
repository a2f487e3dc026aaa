// The shared operations of the update steps (see TExecuterDB.h).
#include "data/migration/TExecuterDB.h"

#include <filesystem>

#include "data/KELBdd.h"
#include "data/KELBddJet.h"
#include "data/KELDALOutils.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/migration/TMiseAJourBase.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/UtilitairesSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// Linear search shared by the look-ups: NomDe extracts the name to compare, so lists of structures
// and lists of plain names use the same code. The first match wins.
template <typename Liste, typename Nom>
int32_t Position(const Liste& Elements, const std::string& Cherche, Nom&& NomDe) {
  for (size_t i = 0; i < Elements.size(); ++i)
    if (dal::MemeTexte(NomDe(Elements[i]), Cherche)) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

// Null when no slot was handed over, when the slot is empty or when its database is closed. The
// slot is read again at each call, so a close or reopening is seen at once; the pointer should not
// be kept across either.
TBaseDAO* TExecuterDB::DB() const { return FDB != nullptr && *FDB && (*FDB)->Ouverte() ? FDB->get() : nullptr; }

// Resetting the slot destroys the runner's database object, so pointers obtained earlier from DB()
// become invalid. Calling it on an empty slot does nothing.
void TExecuterDB::FermerDB() {
  if (FDB != nullptr) FDB->reset();
}

void TExecuterDB::OuvrirDB() {
  if (FDB == nullptr) return;
  // The old database is released before the file is opened again; if the opening raises, the slot
  // stays empty and DB() gives null.
  FDB->reset();
  TMoteurDAO moteur("DAO.DBEngine.36");
  *FDB = (DBEngine != nullptr ? DBEngine : &moteur)->OpenDataBase(Param);
}

int32_t TExecuterDB::IndiceRelation(const std::string& Nom) {
  if (DB() == nullptr) return -1;
  return Position(DB()->Relations(), Nom, [](const TRelationDAO& r) { return r.Nom; });
}

// The table test also covers a server base and a closed database, as IndiceTable gives -1 for
// both; DB() can therefore be used on the next line without a null test. IndiceChamp relies on the
// same order.
int32_t TExecuterDB::IndiceIndex(const std::string& Table, const std::string& Nom) {
  if (IndiceTable(Table) < 0) return -1;
  return Position(DB()->Indexes(Table), Nom, [](const TIndexDAO& i) { return i.Nom; });
}

int32_t TExecuterDB::IndiceChamp(const std::string& Table, const std::string& Nom) {
  if (IndiceTable(Table) < 0) return -1;
  return Position(DB()->Fields(Table), Nom, [](const std::string& c) { return c; });
}

int32_t TExecuterDB::IndiceTable(const std::string& Nom) {
  if (SurServeur() || DB() == nullptr) return -1;
  return Position(DB()->TableDefs(), Nom, [](const std::string& t) { return t; });
}

// On a file base, true implies that DB() is not null, which the structure operations below count
// on when they call it directly.
bool TExecuterDB::TableExiste(const std::string& Table) {
  if (SurServeur()) return DataBaseMAJ_SQL->StructureTableExiste(Table);
  return IndiceTable(Table) != -1;
}

void TExecuterDB::AjouterChamp(const std::string& Table, const std::string& Champ, int32_t Taille,
                               const std::string& ValeurDefaut, bool AutoriserVide, bool Obligatoire) {
  (void)AutoriserVide;  // the store accepts empty texts in every column
  // The last test makes a second run harmless: a column already present is left as it is, even if
  // its size or default differs. The "no default" marker is turned into an empty text before it
  // reaches the store.
  if (SurServeur() || !TableExiste(Table) || IndiceChamp(Table, Champ) != -1) return;
  DB()->CreateTextField(Table, Champ, Taille, ValeurDefaut == PasDeValeurParDefaut ? std::string() : ValeurDefaut,
                        Obligatoire);
}

void TExecuterDB::RenommerChamp(const std::string& Table, const std::string& AncienNom, const std::string& NouveauNom) {
  // The old name must exist and the new one must be free; after a first successful run the old
  // name is gone and the step does nothing.
  if (SurServeur() || !TableExiste(Table) || IndiceChamp(Table, AncienNom) == -1 || IndiceChamp(Table, NouveauNom) != -1) return;
  DB()->RenameField(Table, AncienNom, NouveauNom);
}

void TExecuterDB::AjouterIndex(const std::string& Table, const std::string& NomIndex, const std::string& Champs,
                               bool Primaire) {
  // Only the name is compared, so an existing index of that name stays even when its columns are
  // different.
  if (SurServeur() || !TableExiste(Table) || IndiceIndex(Table, NomIndex) != -1) return;
  TIndexDAO index;
  index.Nom = NomIndex;
  index.Primaire = Primaire;
  index.Unique = Primaire;
  // The order of Champs becomes the column order of the index, and blanks round the commas are
  // removed: "A, B" gives "A" then "B". A primary index is also marked unique.
  for (const std::string& c : DecouperScript(Champs, ',')) index.Champs.push_back(Trim(c));
  DB()->CreateIndex(Table, index);
}

void TExecuterDB::SupprimerIndex(const std::string& Table, const std::string& NomIndex) {
  if (SurServeur() || !TableExiste(Table) || IndiceIndex(Table, NomIndex) == -1) return;
  DB()->DeleteIndex(Table, NomIndex);
}

void TExecuterDB::AjouterRelation(const std::string& NomRelation, const std::string& Table,
                                  const std::string& TableEtrangere, const std::string& Champ,
                                  const std::string& ChampEtranger) {
  // Both tables must exist, and a relation already bearing this name is kept whatever it links.
  // The relation made here joins a single pair of columns.
  if (SurServeur() || !TableExiste(Table) || !TableExiste(TableEtrangere) || IndiceRelation(NomRelation) != -1) return;
  TRelationDAO relation;
  relation.Nom = NomRelation;
  relation.Table = Table;
  relation.TableEtrangere = TableEtrangere;
  relation.Champs.emplace_back(Champ, ChampEtranger);
  DB()->CreateRelation(relation);
}

void TExecuterDB::SupprimerRelations(const std::string& Table, const std::string& TableEtrangere) {
  if (SurServeur() || !TableExiste(Table) || !TableExiste(TableEtrangere)) return;
  // The list is copied first, so deleting relations cannot disturb the loop. Only relations from
  // Table to TableEtrangere go; those in the opposite direction stay.
  const std::vector<TRelationDAO> relations = DB()->Relations();
  for (auto r = relations.rbegin(); r != relations.rend(); ++r)
    if (dal::MemeTexte(r->Table, Table) && dal::MemeTexte(r->TableEtrangere, TableEtrangere)) DB()->DeleteRelation(r->Nom);
}

bool TExecuterDB::CompacterBase() {
  if (SurServeur()) return true;
  try {
    // The step's own database is closed before the file is compacted and opened anew afterwards,
    // so DB() must be asked again after this call.
    FermerDB();
    // The dossier's password protects it in the program (dossier/SecuriteDossier.h), never in the store.
    KELBddJet::CompacterBase(Param, "");
    OuvrirDB();
    return true;
  } catch (const std::exception& e) {
    FermerDB();
    const std::string message = MessageException(e);
    KELLog::Signaler(message);
    throw EExecuterDB("Compactage non effectué : " + message);
  }
}

// The arguments are pasted into the statement unescaped, so a text value must arrive as a quoted
// literal. CopierChamp("T", "0", "C") runs "UPDATE T SET C = 0 WHERE C IS NULL"; rows already
// filled are untouched, also on a second run.
void TExecuterDB::CopierChamp(const std::string& Table, const std::string& Valeur, const std::string& Champ) {
  if (!TableExiste(Table)) return;
  const std::string requete = Format("UPDATE %s SET %s = %s WHERE %s IS NULL", Table, Champ, Valeur, Champ);
  if (SurServeur())
    DataBaseMAJ_SQL->Moteur()->EnvoyerRequete(requete);
  else if (DB() != nullptr)
    DB()->Execute(requete);
}

// Emptying before inserting leaves exactly one row. The file base gets the Jet form "DELETE *",
// the server the standard "DELETE FROM".
void TExecuterDB::ReinitialiserControleSecu() {
  const std::string insertion = Format("INSERT INTO CONTROLESECU (SOMME) VALUES (\"%s\")", ValeurControleSecurite());
  if (SurServeur()) {
    DataBaseMAJ_SQL->Moteur()->EnvoyerRequete("DELETE FROM CONTROLESECU");
    DataBaseMAJ_SQL->Moteur()->EnvoyerRequete(insertion);
  } else if (DB() != nullptr) {
    DB()->Execute("DELETE * FROM CONTROLESECU");
    DB()->Execute(insertion);
  }
}

// The result tells whether the file is absent, not whether it was deleted here, so a copy that
// never existed counts as success.
bool TExecuterDB::SupprimerCopie(const std::string& Fichier) {
  std::error_code ec;
  fs::remove(Fichier, ec);
  return !fs::exists(Fichier, ec);
}

bool TExecuterDB::CopierAvantMiseAJour(const std::string& Fichier) {
  std::error_code ec;
  if (fs::exists(Fichier, ec)) return true;
  try {
    // Through the store, so that the rows still in its log are in the copy.
    TMoteurDAO moteur("DAO.DBEngine.36");
    std::unique_ptr<TBaseDAO> temporaire;
    TBaseDAO* base = DB();
    std::error_code autre;
    // The runner's open database is used only if it is on the file Param; equivalent compares the
    // files themselves, not the spelling of the paths. If the comparison fails, a temporary
    // database is opened on Param instead.
    if (base != nullptr && !fs::equivalent(base->Chemin(), Param, autre)) base = nullptr;
    if (base == nullptr) {
      temporaire = moteur.OpenDataBase(Param);
      base = temporaire.get();
    }
    base->CopyTo(Fichier);
  } catch (const std::exception&) {
    FermerDB();
    // A half-written copy must not remain: the existence test at the top would take it for a good
    // one at the next run.
    fs::remove(Fichier, ec);
    throw EExecuterDB("Sauvegarde non effectuée.");
  }
  return true;
}

bool TExecuterDB::RetablirCopie(const std::string& Fichier) {
  std::error_code ec;
  if (!fs::exists(Fichier, ec)) return false;
  // The log files belong to the state being discarded; left beside the restored file, they could
  // be applied to it. The database must be closed before this point, as SauvegarderExecuter does.
  for (const char* journal : {"-wal", "-shm"}) fs::remove(Param + journal, ec);
  return fs::copy_file(Fichier, Param, fs::copy_options::overwrite_existing, ec);
}

void TExecuterDB::SauvegarderExecuter(const std::function<void()>& Action) {
  const std::string copie = KELFichier::ExtraireNomSansExtension(Param) + ".savscript";
  try {
    // Both calls return true or raise, so an error in the copy or the compaction also ends in the
    // catch below. Action runs on the reopened database and must obtain DB() itself rather than
    // use an earlier pointer.
    if (CopierAvantMiseAJour(copie) && CompacterBase()) {
      Action();
      // The copy goes only once Action has returned, so it is available for the whole duration of
      // the changes.
      SupprimerCopie(copie);
    }
  } catch (const std::exception& e) {
    // Closing comes first because the file is about to be overwritten and its logs removed.
    FermerDB();
    RetablirCopie(copie);
    throw EExecuterDB(Format("TExecuterDB.SauvegarderExecuter: Erreur lors de l'exécution de la procédure de mise à "
                             "jour sur le fichier \"%s\".",
                             Param) +
                      "\r\n" + MessageException(e));
  }
  FermerDB();
}

// "C:\Bases\F1\compta.mdb" becomes "C:/Bases/F1" once the file name is cut, and "F1" is what gets
// split into the two codes. A bare "compta.mdb" has no folder and raises; "F1/compta.mdb" works,
// since a missing slash makes the last part start at position 0.
void ExtraireCabinetDossier(const std::string& CheminBase, std::string& Cabinet, std::string& Dossier) {
  std::string dossier = StringReplace(CheminBase, "\\", "/", rfReplaceAll);
  const size_t dernier = dossier.find_last_of('/');
  dossier = dernier == std::string::npos ? std::string() : dossier.substr(0, dernier);
  while (!dossier.empty() && dossier.back() == '/') dossier.pop_back();
  if (dossier.empty()) throw EExecuterDB(Format("Répertoire de la base \"%s\" vide !", CheminBase));
  SeparerPremierElement(dossier.substr(dossier.find_last_of('/') + 1), Cabinet, Dossier);
}

}  // namespace kel
