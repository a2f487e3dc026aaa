// TKELDataBase: the structure file and the two structure tables read from it.
//
// The tables are kept as rows in file order with a map from (table, column) to the first row, so that
// the lookups the SQL generator makes for every value stay cheap. Both locks are taken, index table first,
// by every operation: the tables may be read from several threads, and a table found unloaded (closed
// database) is read from the file before the operation goes on.
#include <algorithm>
#include <memory>
#include <mutex>

#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELSysteme.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

std::string CleTableChamp(const std::string& Table, const std::string& Champ) {
  std::string cle;
  cle.reserve(Table.size() + 1 + Champ.size());
  cle.append(Table) += '\x1F';
  cle.append(Champ);
  return cle;
}

std::string LettreOuiNon(bool Valeur) { return Valeur ? "O" : "N"; }

}  // namespace

void TKELDataBase::TDonneesStruct::Reindexer() {
  ParTableChamp.clear();
  LignesParTable.clear();
  AutoIncParTable.clear();
  ParTableChamp.reserve(Lignes.size());
  for (size_t i = 0; i < Lignes.size(); ++i) {
    ParTableChamp.emplace(CleTableChamp(Lignes[i].Table, Lignes[i].Champ), i);
    LignesParTable[Lignes[i].Table].push_back(i);
    if (Lignes[i].Type == "AUTOINC") AutoIncParTable.emplace(Lignes[i].Table, i);
  }
}

const TKELDataBase::TDonneesStruct& TKELDataBase::TTableStruct::Lire() const {
  static const TDonneesStruct vides;
  return Donnees ? *Donnees : vides;
}

TKELDataBase::TDonneesStruct& TKELDataBase::TTableStruct::Modifier() {
  if (!Propres) {
    Propres = std::make_shared<TDonneesStruct>(Lire());
    Donnees = Propres;
  }
  return *Propres;
}

const TLigneStructChamp* TKELDataBase::TTableStruct::Chercher(const std::string& Table,
                                                              const std::string& Champ) const {
  const TDonneesStruct& donnees = Lire();
  // The names in upper case, as the rows hold them: the key upper-cased in place (UpperCase, ASCII letters
  // only), in a text of the thread's own that keeps its room, this lookup being made for every column of every
  // table opened and every value the SQL generator writes.
  thread_local std::string cle;
  cle.assign(Table) += '\x1F';
  cle.append(Champ);
  for (char& c : cle)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  auto it = donnees.ParTableChamp.find(cle);
  return it == donnees.ParTableChamp.end() ? nullptr : &donnees.Lignes[it->second];
}

const std::vector<TLigneStructIndex>& TKELDataBase::TTableIndex::Lire() const {
  static const std::vector<TLigneStructIndex> vides;
  return Lignes ? *Lignes : vides;
}

std::vector<TLigneStructIndex>& TKELDataBase::TTableIndex::Modifier() {
  if (!Propres) {
    Propres = std::make_shared<std::vector<TLigneStructIndex>>(Lire());
    Lignes = Propres;
  }
  return *Propres;
}

namespace {

// The indexed rows of the contents read lately, by content (the structure file reader gives the same
// content for files of the same bytes). Emptied past a few dozen, as the reader's own store is.
constexpr size_t NbDonneesPartageesMax = 64;

std::mutex& VerrouDonneesPartagees() {
  static std::mutex verrou;
  return verrou;
}

}  // namespace

std::shared_ptr<const TKELDataBase::TDonneesStruct> TKELDataBase::DonneesPartagees(
    const std::shared_ptr<const TContenuStruct>& Contenu) {
  // The content is kept with its rows, so that its address names it for as long as the entry lives.
  static std::vector<std::pair<std::shared_ptr<const TContenuStruct>, std::shared_ptr<const TDonneesStruct>>>
      partagees;
  {
    std::lock_guard<std::mutex> verrou(VerrouDonneesPartagees());
    for (const auto& [contenu, donnees] : partagees) {
      if (contenu == Contenu) return donnees;
    }
  }
  auto donnees = std::make_shared<TDonneesStruct>();
  donnees->Lignes = Contenu->Champs;
  donnees->DernierOrdre = donnees->Lignes.empty() ? 0 : donnees->Lignes.back().Ordre;
  donnees->Reindexer();
  std::lock_guard<std::mutex> verrou(VerrouDonneesPartagees());
  if (partagees.size() >= NbDonneesPartageesMax) partagees.clear();
  partagees.emplace_back(Contenu, donnees);
  return donnees;
}

// ---- File --------------------------------------------------------------------------------------------------

std::string TKELDataBase::NomFichierStruct() const {
  std::string nom = FNomFichierStruct;
  if (nom.empty()) {
    nom = FDatabaseName;
    if (!dal::ExtraireExtension(nom).empty()) nom = "DB_" + dal::NomSansRepertoireNiExtension(nom);
  }
  if (dal::ExtraireExtension(nom).empty()) nom += ".STRUCT";
  return nom;
}

void TKELDataBase::SetNomFichierStruct(const std::string& Valeur) { FNomFichierStruct = Trim(Valeur); }

void TKELDataBase::ChargerStructure() {
  // Without a file name the folder itself would be searched (a whole listing) for a result set aside below.
  std::string fichier;
  if (!FNomFichierStruct.empty()) fichier = dal::TrouverFichier(dal::Joindre(FRepertoireStructure, FNomFichierStruct));
  if (fichier.empty() || FNomFichierStruct.empty()) {
    std::string repertoire = FRepertoireStructure;
    if (Trim(repertoire).empty()) repertoire = dal::ExtraireRepertoire(KELSysteme::ObtenirCheminExecutable());
    const std::string nom = NomFichierStruct();
    if (utf8::Longueur(nom) > 3 && UpperCase(nom.substr(0, 3)) != "DB_") FNomFichierStruct = "DB_" + nom;
    fichier = dal::TrouverFichier(dal::Joindre(repertoire, NomFichierStruct()));
  }

  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
  TableStruct = TTableStruct();
  TableIndex = TTableIndex();
  FListeTables.clear();
  std::shared_ptr<const TContenuStruct> contenu = std::make_shared<const TContenuStruct>();
  int32_t version = -1;
  // The rows of a file read whole are shared; those before a refused key line are this database's own.
  auto ranger = [&](bool Partager) {
    if (Partager) {
      TableStruct.Donnees = DonneesPartagees(contenu);
    } else {
      TDonneesStruct& donnees = TableStruct.Modifier();
      donnees.Lignes = contenu->Champs;
      donnees.DernierOrdre = donnees.Lignes.empty() ? 0 : donnees.Lignes.back().Ordre;
      donnees.Reindexer();
    }
    TableIndex.Lignes = std::shared_ptr<const std::vector<TLigneStructIndex>>(contenu, &contenu->Index);
    FListeTables = contenu->Tables;
    TableStruct.Chargee = true;
    TableIndex.Chargee = true;
    FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
  };
  try {
    if (!fichier.empty()) version = KELFichierStruct::LireFichier(fichier, contenu);
  } catch (...) {
    ranger(false);
    FNumVersionFichierStruct = -1;
    throw;
  }
  ranger(!fichier.empty());
  FNumVersionFichierStruct = version;
}

void TKELDataBase::AssurerStructureChargee() {
  if (!TableStruct.Chargee || !TableIndex.Chargee) ChargerStructure();
}

void TKELDataBase::LibererStructure() {
  std::scoped_lock verrous(SCIndex, SCStructure);
  TableStruct = TTableStruct();
  TableIndex = TTableIndex();
  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
}

// ---- Lookups -----------------------------------------------------------------------------------------------

const TLigneStructChamp* TKELDataBase::ChercherChamp(const std::string& Table, const std::string& Champ) {
  AssurerStructureChargee();
  return TableStruct.Chercher(Table, Champ);
}

const TLigneStructIndex* TKELDataBase::ChercherCleePrimaire(const std::string& Table) {
  AssurerStructureChargee();
  const std::string table = UpperCase(Table);
  for (const TLigneStructIndex& ligne : TableIndex.Lire()) {
    if (ligne.Table == table && ligne.Prop == "P") return &ligne;
  }
  return nullptr;
}

bool TKELDataBase::StructureTableExiste(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  return TableStruct.Lire().LignesParTable.count(UpperCase(Table)) > 0;
}

bool TKELDataBase::StructureChampExiste(const std::string& Champ, const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  return ChercherChamp(Table, Champ) != nullptr;
}

TFieldType TKELDataBase::ObtenirTypeChamp(const std::string& Table, const std::string& Champ) {
  std::string type;
  {
    std::scoped_lock verrous(SCIndex, SCStructure);
    const TLigneStructChamp* ligne = ChercherChamp(Table, Champ);
    if (ligne == nullptr) throw TKELDALException::CreateFmt("%s: type de champ non trouvé !", Champ);
    type = ligne->Type;
  }
  return KELFichierStruct::ObtenirTypeChamp(type);
}

TFieldType TKELDataBase::ObtenirTypeChamp(const std::string& TypeChampStr) {
  return KELFichierStruct::ObtenirTypeChamp(TypeChampStr);
}

bool TKELDataBase::RenseignerInfosChamp(const std::string& Table, const std::string& Champ, TFieldType& TypeChamp,
                                        int32_t& Taille) {
  std::string type;
  std::string taille;
  {
    std::scoped_lock verrous(SCIndex, SCStructure);
    const TLigneStructChamp* ligne = ChercherChamp(Table, Champ);
    if (ligne == nullptr) return false;
    type = ligne->Type;
    taille = ligne->Taille;
  }
  TypeChamp = KELFichierStruct::ObtenirTypeChamp(type);
  if (!TryStrToInt(Trim(taille), Taille)) Taille = 0;
  return true;
}

bool TKELDataBase::ChaineVideAutorisee(const std::string& Table, const std::string& Champ) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  const TLigneStructChamp* ligne = ChercherChamp(Table, Champ);
  return ligne == nullptr || ligne->VideAutorise == "O";
}

bool TKELDataBase::NullInterdit(const std::string& Table, const std::string& Champ) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  const TLigneStructChamp* ligne = ChercherChamp(Table, Champ);
  return ligne == nullptr || ligne->NullInterdit == "O";
}

std::string TKELDataBase::ObtenirChampAutoInc(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  const TDonneesStruct& donnees = TableStruct.Lire();
  const auto it = donnees.AutoIncParTable.find(UpperCase(Table));
  return it == donnees.AutoIncParTable.end() ? std::string() : donnees.Lignes[it->second].Champ;
}

std::string TKELDataBase::ObtenirIndexClePrimaire(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  const TLigneStructIndex* ligne = ChercherCleePrimaire(Table);
  return ligne == nullptr ? std::string() : ligne->Index;
}

std::string TKELDataBase::ObtenirChampsClePrimaire(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  const TLigneStructIndex* ligne = ChercherCleePrimaire(Table);
  return ligne == nullptr ? std::string() : ligne->Champs;
}

bool TKELDataBase::ChampClePrimaire(const std::string& Table, const std::string& Champ) {
  // A column belongs to the key when it is one of the key's columns: the text of the key is not searched,
  // so that CODE is not taken for a column of the key CPT_CODE;ANNEE.
  std::string champs = ObtenirChampsClePrimaire(Table);
  while (!champs.empty()) {
    if (dal::MemeTexte(Trim(KELChaine::ExtraireEltSyntaxical(champs, ';')), Champ)) return true;
  }
  return false;
}

bool TKELDataBase::ExisteIndexUnique(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  const std::string table = UpperCase(Table);
  const std::vector<TLigneStructIndex>& lignes = TableIndex.Lire();
  return std::any_of(lignes.begin(), lignes.end(),
                     [&](const TLigneStructIndex& l) { return l.Table == table && l.Prop == "U"; });
}

bool TKELDataBase::ChampBoolean(const std::string& NomChamp) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  const std::string* reference = nullptr;
  bool tousBooleens = true;
  for (const TLigneStructChamp& ligne : TableStruct.Lire().Lignes) {
    if (ligne.Champ != NomChamp) continue;
    if (reference == nullptr) {
      reference = &ligne.Type;
    } else if (ligne.Type != *reference) {
      // Reported, not raised: the lookup goes on.
      TKELDALException rapport = TKELDALException::CreateFmt("Champ \"%s\" peut être de plusieurs types !", NomChamp);
    }
    if (ligne.Type != "BOOLEAN") tousBooleens = false;
  }
  return reference != nullptr && tousBooleens;
}

// ---- Changes -----------------------------------------------------------------------------------------------

void TKELDataBase::AjouterStructureTable(const std::string& Table, const std::string& Champ, int32_t Taille,
                                         TFieldType DataType, bool VideAutorise, bool NullInterdit) {
  TLigneStructChamp ligne;
  ligne.Table = UpperCase(Table);
  ligne.Champ = Champ;
  ligne.Type = KELFichierStruct::NomTypeChamp(DataType);
  ligne.Taille = std::to_string(Taille);
  ligne.VideAutorise = LettreOuiNon(VideAutorise);
  ligne.NullInterdit = LettreOuiNon(NullInterdit);
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  TDonneesStruct& donnees = TableStruct.Modifier();
  ligne.Ordre = ++donnees.DernierOrdre;
  donnees.ParTableChamp.emplace(CleTableChamp(ligne.Table, ligne.Champ), donnees.Lignes.size());
  donnees.LignesParTable[ligne.Table].push_back(donnees.Lignes.size());
  if (ligne.Type == "AUTOINC") donnees.AutoIncParTable.emplace(ligne.Table, donnees.Lignes.size());
  donnees.Lignes.push_back(std::move(ligne));
  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
}

void TKELDataBase::AjouterStructureIndex(const std::string& Table, const std::string& NomIndex,
                                         const std::string& Prop, const std::string& Tri,
                                         const std::string& Champs) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  TableIndex.Modifier().push_back(TLigneStructIndex{UpperCase(Table), NomIndex, Prop, Tri, Champs});
  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
}

void TKELDataBase::SupprimerStructureTable(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  TDonneesStruct& donnees = TableStruct.Modifier();
  std::erase_if(donnees.Lignes, [&](const TLigneStructChamp& l) { return l.Table == Table; });
  donnees.Reindexer();
  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
}

void TKELDataBase::SupprimerStructureIndex(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  std::erase_if(TableIndex.Modifier(), [&](const TLigneStructIndex& l) { return l.Table == Table; });
  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
}

std::string TKELDataBase::EmpreinteStructureTable(const std::string& Table) {
  const std::string table = UpperCase(Table);
  std::vector<std::string> colonnes, cles;
  {
    std::scoped_lock verrous(SCIndex, SCStructure);
    AssurerStructureChargee();
    const TDonneesStruct& donnees = TableStruct.Lire();
    if (auto it = donnees.LignesParTable.find(table); it != donnees.LignesParTable.end()) {
      for (const size_t i : it->second) {
        const TLigneStructChamp& l = donnees.Lignes[i];
        colonnes.push_back(UpperCase(l.Champ) + '\x1F' + UpperCase(l.Type) + '\x1F' + Trim(l.Taille));
      }
    }
    // Names and sort directions are left out: the structure file and the store's catalogue do not write them
    // alike (a primary key unnamed in the catalogue, "A" for "C"), and a dataset does not depend on them.
    for (const TLigneStructIndex& l : TableIndex.Lire()) {
      if (l.Table != table) continue;
      const std::string prop = UpperCase(Trim(l.Prop));
      cles.push_back((prop == "P" || prop == "U" ? prop : std::string("D")) + '\x1F' + UpperCase(l.Champs));
    }
  }
  std::sort(colonnes.begin(), colonnes.end());
  std::sort(cles.begin(), cles.end());
  std::string empreinte;
  for (const std::string& c : colonnes) empreinte += c + '\x1E';
  empreinte += '\x1D';
  for (const std::string& c : cles) empreinte += c + '\x1E';
  return empreinte;
}

std::vector<TLigneStructChamp> TKELDataBase::LignesStructure() {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  return TableStruct.Lire().Lignes;
}

std::vector<TLigneStructIndex> TKELDataBase::LignesIndex() {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  return TableIndex.Lire();
}

}  // namespace kel
