// TKELDataBase: the structure file and the two structure tables read from it.
//
// The tables are kept as rows in file order with a map from (table, column) to the first row, so that
// the lookups the SQL generator makes for every value stay cheap. Both locks are taken, index table first,
// by every operation: the tables may be read from several threads, and a table found unloaded (closed
// database) is read from the file before the operation goes on.
#include <algorithm>

#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELSysteme.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

std::string CleTableChamp(const std::string& Table, const std::string& Champ) { return Table + '\x1F' + Champ; }

std::string OuiNon(bool Valeur) { return Valeur ? "O" : "N"; }

}  // namespace

void TKELDataBase::TTableStruct::Reindexer() {
  ParTableChamp.clear();
  NbChampsParTable.clear();
  AutoIncParTable.clear();
  for (size_t i = 0; i < Lignes.size(); ++i) {
    ParTableChamp.emplace(CleTableChamp(Lignes[i].Table, Lignes[i].Champ), i);
    ++NbChampsParTable[Lignes[i].Table];
    if (Lignes[i].Type == "AUTOINC") AutoIncParTable.emplace(Lignes[i].Table, i);
  }
}

const TLigneStructChamp* TKELDataBase::TTableStruct::Chercher(const std::string& Table,
                                                              const std::string& Champ) const {
  auto it = ParTableChamp.find(CleTableChamp(Table, Champ));
  return it == ParTableChamp.end() ? nullptr : &Lignes[it->second];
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
  std::string fichier = dal::TrouverFichier(dal::Joindre(FRepertoireStructure, FNomFichierStruct));
  if (fichier.empty() || FNomFichierStruct.empty()) {
    std::string repertoire = FRepertoireStructure;
    if (Trim(repertoire).empty()) repertoire = dal::ExtraireRepertoire(KELSysteme::ObtenirCheminExecutable());
    const std::string nom = NomFichierStruct();
    if (utf8::Longueur(nom) > 3 && UpperCase(nom.substr(0, 3)) != "DB_") FNomFichierStruct = "DB_" + nom;
    fichier = dal::TrouverFichier(dal::Joindre(repertoire, NomFichierStruct()));
  }

  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
  TableStruct.Lignes.clear();
  TableStruct.Reindexer();
  TableIndex.Lignes.clear();
  FListeTables.clear();
  TContenuStruct contenu;
  int32_t version = -1;
  auto ranger = [&] {
    TableStruct.Lignes = std::move(contenu.Champs);
    TableStruct.DernierOrdre = TableStruct.Lignes.empty() ? 0 : TableStruct.Lignes.back().Ordre;
    TableStruct.Reindexer();
    TableIndex.Lignes = std::move(contenu.Index);
    FListeTables = std::move(contenu.Tables);
    TableStruct.Chargee = true;
    TableIndex.Chargee = true;
    FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
  };
  try {
    if (!fichier.empty()) version = KELFichierStruct::LireFichier(fichier, contenu);
  } catch (...) {
    ranger();
    FNumVersionFichierStruct = -1;
    throw;
  }
  ranger();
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
  return TableStruct.Chercher(UpperCase(Table), UpperCase(Champ));
}

const TLigneStructIndex* TKELDataBase::ChercherCleePrimaire(const std::string& Table) {
  AssurerStructureChargee();
  const std::string table = UpperCase(Table);
  for (const TLigneStructIndex& ligne : TableIndex.Lignes) {
    if (ligne.Table == table && ligne.Prop == "P") return &ligne;
  }
  return nullptr;
}

bool TKELDataBase::StructureTableExiste(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  return TableStruct.NbChampsParTable.count(UpperCase(Table)) > 0;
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
  const auto it = TableStruct.AutoIncParTable.find(UpperCase(Table));
  return it == TableStruct.AutoIncParTable.end() ? std::string() : TableStruct.Lignes[it->second].Champ;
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
  return std::any_of(TableIndex.Lignes.begin(), TableIndex.Lignes.end(),
                     [&](const TLigneStructIndex& l) { return l.Table == table && l.Prop == "U"; });
}

bool TKELDataBase::ChampBoolean(const std::string& NomChamp) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  const std::string* reference = nullptr;
  bool tousBooleens = true;
  for (const TLigneStructChamp& ligne : TableStruct.Lignes) {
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
  ligne.VideAutorise = OuiNon(VideAutorise);
  ligne.NullInterdit = OuiNon(NullInterdit);
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  ligne.Ordre = ++TableStruct.DernierOrdre;
  TableStruct.ParTableChamp.emplace(CleTableChamp(ligne.Table, ligne.Champ), TableStruct.Lignes.size());
  ++TableStruct.NbChampsParTable[ligne.Table];
  if (ligne.Type == "AUTOINC") TableStruct.AutoIncParTable.emplace(ligne.Table, TableStruct.Lignes.size());
  TableStruct.Lignes.push_back(std::move(ligne));
  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
}

void TKELDataBase::AjouterStructureIndex(const std::string& Table, const std::string& NomIndex,
                                         const std::string& Prop, const std::string& Tri,
                                         const std::string& Champs) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  TableIndex.Lignes.push_back(TLigneStructIndex{UpperCase(Table), NomIndex, Prop, Tri, Champs});
  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
}

void TKELDataBase::SupprimerStructureTable(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  std::erase_if(TableStruct.Lignes, [&](const TLigneStructChamp& l) { return l.Table == Table; });
  TableStruct.Reindexer();
  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
}

void TKELDataBase::SupprimerStructureIndex(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  std::erase_if(TableIndex.Lignes, [&](const TLigneStructIndex& l) { return l.Table == Table; });
  FVersionStructure.fetch_add(1, std::memory_order_acq_rel);
}

std::vector<TLigneStructChamp> TKELDataBase::LignesStructure() {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  return TableStruct.Lignes;
}

std::vector<TLigneStructIndex> TKELDataBase::LignesIndex() {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  return TableIndex.Lignes;
}

}  // namespace kel
