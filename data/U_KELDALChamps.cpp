// TKELDataBase: the field factory and the equipment of datasets from the structure tables (persistent
// fields, invisible key and index fields, index definitions, default values, size checks). Structure rows
// are copied under the structure locks (index table first) and the fields are created afterwards, so that
// no lock is held while a dataset runs its own code.
#include <algorithm>

#include "data/KELChampsSQLite.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"

namespace kel {

namespace {

int32_t Taille(const TLigneStructChamp& ligne) {
  int32_t taille = 0;
  return TryStrToInt(Trim(ligne.Taille), taille) ? taille : 0;
}

// The dataset's name in messages, or its table's when it has none.
std::string NomPourMessage(TKELDataSet& DataSet) {
  return DataSet.Name().empty() ? DataSet.NomTable(false) : DataSet.Name();
}

}  // namespace

// ---- Field factory ---------------------------------------------------------------------------------------

TField* TKELDataBase::CreerChamp(TMemTable& _DataSet, TFieldType TypeChamp, const std::string& Libelle,
                                 const std::string& Nom, int32_t Taille, bool ChampVisible, bool Requis,
                                 bool NulEnZero) {
  const bool sqlite = FMoteur != nullptr && FMoteur->NomMoteur() == "SQLite";
  std::unique_ptr<TField> champ;
  switch (TypeChamp) {
    case ftString:
      if (Taille < 256) champ = std::make_unique<TStringField>();
      else champ = std::make_unique<TWideMemoField>();
      break;
    case ftWideString:
      if (Taille < 256) champ = std::make_unique<TWideStringField>();
      else champ = std::make_unique<TWideMemoField>();
      break;
    case ftSmallint: champ = std::make_unique<TSmallintField>(); break;
    case ftInteger:
      if (sqlite) champ = std::make_unique<TIntegerFieldSQLite>();
      else champ = std::make_unique<TIntegerField>();
      break;
    case ftWord: champ = std::make_unique<TWordField>(); break;
    case ftBoolean: champ = std::make_unique<TBooleanField>(); break;
    case ftFloat:
    case ftBCD: champ = std::make_unique<TFloatField>(); break;
    case ftCurrency: champ = std::make_unique<TCurrencyField>(); break;
    case ftDate:
    case ftDateTime: champ = std::make_unique<TDateTimeField>(); break;
    case ftAutoInc: champ = std::make_unique<TAutoIncField>(); break;
    case ftBlob: champ = std::make_unique<TBlobField>(); break;
    case ftLargeint: champ = std::make_unique<TLargeintField>(); break;
    case ftWideMemo:
      if (sqlite || NulEnZero) champ = std::make_unique<TWideMemoFieldSQLite>();
      else champ = std::make_unique<TWideMemoField>();
      break;
    default: throw TKELDALException("Type de donnée non géré !");
  }
  champ->SetRequired(Requis);
  champ->SetDisplayLabel(Libelle);
  champ->SetFieldName(Nom);
  if (TypeChamp == ftString || TypeChamp == ftMemo || TypeChamp == ftWideString || TypeChamp == ftWideMemo) {
    champ->SetSize(Taille);
  }
  champ->SetVisible(ChampVisible);
  return _DataSet.Fields().Add(std::move(champ));
}

// ---- Persistent fields -----------------------------------------------------------------------------------

std::vector<TLigneStructIndex> TKELDataBase::LignesIndexTable(const std::string& Table) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  AssurerStructureChargee();
  std::vector<TLigneStructIndex> lignes;
  for (const TLigneStructIndex& ligne : TableIndex.Lire()) {
    if (ligne.Table == Table) lignes.push_back(ligne);
  }
  return lignes;
}

template <typename F>
bool TKELDataBase::LireDeclaration(const std::string& Table, const std::string& Champ, F&& Lire) {
  std::scoped_lock verrous(SCIndex, SCStructure);
  const TLigneStructChamp* trouve = ChercherChamp(Table, Champ);
  if (trouve == nullptr) return false;
  Lire(*trouve);
  return true;
}

bool TKELDataBase::CopierDeclaration(const std::string& Table, const std::string& Champ, TLigneStructChamp& Ligne) {
  return LireDeclaration(Table, Champ, [&](const TLigneStructChamp& Declaration) { Ligne = Declaration; });
}

void TKELDataBase::CreerChampDeclare(TMemTable& DataSet, const TLigneStructChamp& Ligne, bool Visible) {
  CreerChamp(DataSet, ObtenirTypeChamp(Ligne.Type), Ligne.Champ, Ligne.Champ, Taille(Ligne), Visible, false);
}

void TKELDataBase::CreerChampsPersistantsTable(TKELDataSet& DataSet) {
  const std::string table = UpperCase(DataSet.NomTable(false));
  std::vector<TLigneStructChamp> lignes;
  {
    std::scoped_lock verrous(SCIndex, SCStructure);
    AssurerStructureChargee();
    const TDonneesStruct& donnees = TableStruct.Lire();
    const auto rangs = donnees.LignesParTable.find(table);
    if (rangs != donnees.LignesParTable.end()) {
      lignes.reserve(rangs->second.size());
      for (size_t rang : rangs->second) lignes.push_back(donnees.Lignes[rang]);
    }
  }
  if (lignes.empty()) {
    throw TKELDALException::CreateFmt("Table \"%s\" inexistante dans la base de données !", DataSet.NomTable(false));
  }
  // In file order the rows are in their order already, unless a structure change added one out of it.
  const auto parOrdre = [](const TLigneStructChamp& a, const TLigneStructChamp& b) { return a.Ordre < b.Ordre; };
  if (!std::is_sorted(lignes.begin(), lignes.end(), parOrdre)) std::stable_sort(lignes.begin(), lignes.end(), parOrdre);
  for (const TLigneStructChamp& ligne : lignes) CreerChampDeclare(DataSet, ligne, true);
}

void TKELDataBase::CreerChampsPersistantsTable(TKELDataSet& DataSet, std::span<const std::string> Champs) {
  const std::string table = DataSet.NomTable(false);
  for (const std::string& nom : Champs) {
    TLigneStructChamp ligne;
    if (!CopierDeclaration(table, nom, ligne)) {
      throw TKELDALException::CreateFmt("%s: Champ '%s' non trouvé.", NomPourMessage(DataSet), nom);
    }
    CreerChampDeclare(DataSet, ligne, true);
  }
}

void TKELDataBase::CreerChampsPersistantsTable(TKELDataSet& DataSet, std::initializer_list<std::string> Champs) {
  CreerChampsPersistantsTable(DataSet, std::span<const std::string>(Champs.begin(), Champs.size()));
}

void TKELDataBase::CreerChampsPersistantsTable(TKELDataSet& DataSet, const TStringList& ListeChamps) {
  const std::string texte = StringReplace(UpperCase(dal::Assembler(ListeChamps, ",")), ";", ",", rfReplaceAll);
  const std::string table = DataSet.NomTable(false);
  for (const std::string& element : dal::Decouper(texte, ",")) {
    TLigneStructChamp ligne;
    if (CopierDeclaration(table, Trim(element), ligne)) CreerChampDeclare(DataSet, ligne, true);
  }
}

// ---- Invisible key and index fields ----------------------------------------------------------------------

void TKELDataBase::AjouterChampsIndexInvisible(TKELDataSet& DataSet, const std::string& Table) {
  const std::string table = Table.empty() ? UpperCase(DataSet.NomTable(false)) : Table;
  for (const TLigneStructIndex& index : LignesIndexTable(table)) {
    for (const std::string& colonne : dal::Decouper(index.Champs, ";")) {
      TLigneStructChamp ligne;
      if (DataSet.FindField(colonne) == nullptr && CopierDeclaration(table, colonne, ligne)) {
        CreerChampDeclare(DataSet, ligne, false);
      }
    }
  }
}

void TKELDataBase::AjouterChampsClePrimaireInvisible(TKELDataSet& DataSet, const std::string& Table) {
  const std::string table = Table.empty() ? UpperCase(DataSet.NomTable(false)) : Table;
  std::string champs;
  {
    std::scoped_lock verrous(SCIndex, SCStructure);
    const TLigneStructIndex* cle = ChercherCleePrimaire(table);
    if (cle == nullptr) {
      throw TKELDALException::CreateFmt("Pas de clé primaire trouvée dans la table: \"%s\" !", table);
    }
    champs = cle->Champs;
  }
  for (const std::string& colonne : dal::Decouper(champs, ";")) {
    if (DataSet.FindField(colonne) != nullptr) continue;
    TLigneStructChamp ligne;
    if (!CopierDeclaration(table, colonne, ligne)) {
      throw TKELDALException::CreateFmt("Le champ \"%s\" de la table \"%s\" n'existe pas dans la structure !", colonne,
                                        table);
    }
    CreerChampDeclare(DataSet, ligne, false);
  }
}

// ---- Index definitions -----------------------------------------------------------------------------------

void TKELDataBase::AjouterIndex(TKELDataSet& DataSet, const std::string& Table, bool DeclarerPropUnique) {
  const std::string table = Table.empty() ? UpperCase(DataSet.NomTable(false)) : Table;
  for (const TLigneStructIndex& ligne : LignesIndexTable(table)) {
    const int existant = DataSet.IndexDefs().IndexOf(ligne.Index);
    if (existant >= 0) {
      TIndexDef& definition = DataSet.IndexDefs()[existant];
      if (definition.Fields() == ligne.Champs) continue;
      definition.SetOptions(0);
      DataSet.DeleteIndex(ligne.Index);
    }
    const TStringList colonnes = dal::Decouper(ligne.Champs, ";");
    if (std::any_of(colonnes.begin(), colonnes.end(),
                    [&](const std::string& c) { return DataSet.FindField(c) == nullptr; })) {
      continue;
    }
    const TStringList tris = dal::Decouper(ligne.Tri, ";");
    std::string descendants;
    for (size_t i = 0; i < colonnes.size(); ++i) {
      if (i < tris.size() && tris[i] == "D" && DataSet.FieldByName(colonnes[i]).DataType() != ftBoolean) {
        descendants += colonnes[i] + ";";
      }
    }
    TIndexOptions options = 0;
    if (!descendants.empty()) options |= ixDescending;
    if (ligne.Prop == "P") options |= ixPrimary;
    if (DeclarerPropUnique && (ligne.Prop == "P" || ligne.Prop == "U")) options |= ixUnique;
    DataSet.AddIndex(ligne.Index, ligne.Champs, options, descendants);
  }
}

// ---- Defaults, sizes, calculated fields ------------------------------------------------------------------

void TKELDataBase::AjouterValeursParDefaut(TKELDataSet& DataSet) {
  const std::string table = DataSet.NomTable(false);
  for (const auto& champ : DataSet.Fields()) {
    std::string defaut;
    if (!LireDeclaration(table, champ->FieldName(), [&](const TLigneStructChamp& Ligne) { defaut = Ligne.Defaut; }))
      continue;
    if (champ->DataType() == ftBoolean) {
      champ->SetDefaultExpression(UpperCase(defaut) == "VRAI" ? "True" : "False");
    } else if (defaut.empty() || UpperCase(defaut) == "NULL") {
      champ->SetDefaultExpression("NULL");
    } else if (defaut == "\"\"") {
      champ->SetDefaultExpression("");
    } else {
      champ->SetDefaultExpression(defaut);
    }
  }
}

void TKELDataBase::AttribuerTailleChamps(TKELDataSet& DataSet, bool AutoTailleChamp) {
  const std::string table = DataSet.NomTable(false);
  for (const auto& champ : DataSet.Fields()) {
    if (champ->FieldKind() != fkData) continue;
    int32_t taille = 0;
    if (!LireDeclaration(table, champ->FieldName(), [&](const TLigneStructChamp& Ligne) { taille = Taille(Ligne); })) {
      throw TKELDALException::CreateFmt("%s: Champ '%s' non trouvé.", NomPourMessage(DataSet), champ->FieldName());
    }
    if (champ->Size() == taille) continue;
    if (!AutoTailleChamp) {
      throw TKELDALException::CreateFmt("Champ persistant \"%s\" a une taille incorrecte !", champ->FieldName());
    }
    champ->SetSize(taille);
  }
}

void TKELDataBase::VerifierNomChampsCalcule(TKELDataSet& DataSet) {
  const std::string table = DataSet.NomTable(false);
  for (const auto& champ : DataSet.Fields()) {
    if (champ->FieldKind() != fkCalculated) continue;
    if (StructureChampExiste(champ->FieldName(), table)) {
      throw TKELDALException::CreateFmt("Champ calculé \"%s\" a le même nom que un champ de la table \"%s\" !",
                                        champ->FieldName(), table);
    }
  }
}

// ---- Key columns a dataset has ----------------------------------------------------------------------------

TStringList TKELDataBase::ColonnesIndex(TKELDataSet& DataSet, bool CleesUniquement) {
  TStringList colonnes;
  for (const TLigneStructIndex& ligne : LignesIndexTable(UpperCase(DataSet.NomTable(false)))) {
    if (CleesUniquement && ligne.Prop != "P" && ligne.Prop != "U") continue;
    for (const std::string& colonne : dal::Decouper(ligne.Champs, ";")) {
      if (DataSet.FindField(colonne) == nullptr) continue;
      if (std::find(colonnes.begin(), colonnes.end(), colonne) == colonnes.end()) colonnes.push_back(colonne);
    }
  }
  return colonnes;
}

TStringList TKELDataBase::ObtenirListeCleUnique(TKELDataSet& DataSet) { return ColonnesIndex(DataSet, true); }

TStringList TKELDataBase::ObtenirListeChampsIndex(TKELDataSet& DataSet) { return ColonnesIndex(DataSet, false); }

}  // namespace kel
