// The declared tables and their cascades: deletion walks the dependency tree depth first, each level finding
// its own keys from the rows about to disappear; a key change rewrites the parent row and the references of
// its direct dependents.
#include "data/relations/U_Relations.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Rows of a level read before the next level is reached.
constexpr size_t TailleLotSuppression = 200;

// The key-value texts are split with their empty values kept ("a£¤£¤b" gives three values).
TStringList ValeursDe(const std::string& Texte) { return dal::Decouper(Texte, SeparateurValeursCle); }

std::string Ieme(const TStringList& Liste, size_t i) { return i < Liste.size() ? Liste[i] : std::string(); }

// The literal of a key value for its column's type; a column past the declared types (a declaration whose
// reference columns outnumber its parent's key) is written as text, which stays a value.
std::string Litteral(const std::string& Valeur, const std::vector<TFieldType>& Types, size_t i) {
  return KELValSQLJet::Instance().Valeur(Valeur, i < Types.size() ? Types[i] : ftString);
}

// The order of the registration keys: their upper-case forms (UpperCase, ASCII letters only) compared, without
// making them, since the list is searched for every declaration and every cascade.
bool AvantSansCasse(std::string_view a, std::string_view b) {
  const auto majuscule = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
  };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return majuscule(x) < majuscule(y); });
}

}  // namespace

// ---- TTableIntegrite -------------------------------------------------------------------------------------------

TTableIntegrite::TTableIntegrite(std::string NomBaseDeDonnees, std::string NomTableTR, std::string IndexTR,
                                 std::string ChampRenommeDetailTR, std::vector<TFieldType> TypeChampsTR,
                                 std::vector<TTableIntegrite*> TablesTR, bool DansStructure)
    : FNomBase(std::move(NomBaseDeDonnees)),
      FNomTable(std::move(NomTableTR)),
      FIndexTable(std::move(IndexTR)),
      FChampRenommeDetail(std::move(ChampRenommeDetailTR)),
      FTypeChamps(std::move(TypeChampsTR)),
      FListeTablesReliees(std::move(TablesTR)),
      FDansStructure(DansStructure) {}

std::string TTableIntegrite::Condition(const TStringList& Valeurs, const TTableIntegrite* Parent) const {
  TStringList colonnes;
  const std::vector<TFieldType>* types = &FTypeChamps;
  if (Parent != nullptr) {
    colonnes = dal::Decouper(FChampRenommeDetail.empty() ? Parent->IndexTable() : FChampRenommeDetail, ";");
    types = &Parent->TypeChamps();
  } else {
    colonnes = dal::Decouper(FIndexTable, ";");
  }
  // A declaration whose table the structure file does not know has no key: it designates no row, and a
  // condition without columns must never reach a statement.
  if (colonnes.empty())
    throw Exception(Format("Aucune colonne de clé pour la table \"%s\" : suppression en cascade impossible !",
                           Parent != nullptr ? Parent->NomTable() : FNomTable));
  TStringList groupes;
  for (const std::string& texte : Valeurs) {
    const TStringList valeurs = ValeursDe(texte);
    TStringList conditions;
    for (size_t i = 0; i < colonnes.size(); ++i) {
      conditions.push_back(colonnes[i] + "=" + Litteral(Ieme(valeurs, i), *types, i));
    }
    groupes.push_back("(" + dal::Assembler(conditions, " AND ") + ")");
  }
  return dal::Assembler(groupes, " OR ");
}

void TTableIntegrite::Supprimer(const TStringList& ValeursASupp, const TTableIntegrite* TableIntegriteParent) {
  if (ValeursASupp.empty() || (TableIntegriteParent != nullptr && !FDansStructure)) return;
  const std::string condition = Condition(ValeursASupp, TableIntegriteParent);
  if (TableIntegriteParent != nullptr && !FListeTablesReliees.empty()) {
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
        FNomBase,
        Format("SELECT %s FROM %s WHERE %s", dal::Assembler(dal::Decouper(FIndexTable, ";"), ","), FNomTable, condition),
        true, true, false, false, false);
    TStringList lot;
    auto supprimerLot = [&] {
      if (lot.empty()) return;
      for (TTableIntegrite* dependant : FListeTablesReliees) dependant->Supprimer(lot, this);
      lot.clear();
    };
    for (requete->First(); !requete->Eof(); requete->Next()) {
      TStringList valeurs;
      for (const auto& champ : requete->Fields()) valeurs.push_back(champ->AsString());
      lot.push_back(dal::Assembler(valeurs, SeparateurValeursCle));
      if (lot.size() >= TailleLotSuppression) supprimerLot();
    }
    supprimerLot();
  } else if (TableIntegriteParent == nullptr) {
    for (TTableIntegrite* dependant : FListeTablesReliees) dependant->Supprimer(ValeursASupp, this);
  }
  KELBdd::ExecuterSQL(FNomBase, Format("DELETE * FROM %s WHERE %s", FNomTable, condition), false);
}

void TTableIntegrite::Modifier(const std::string& ValeurOrigine, const std::string& NouvelleValeur,
                               const TTableIntegrite* TableIntegriteParent) {
  if (ValeurOrigine == NouvelleValeur || (TableIntegriteParent != nullptr && !FDansStructure)) return;
  const int32_t nbSeparateurs = KELChaine::CompterOccurences(NouvelleValeur, SeparateurValeursCle);
  if (KELChaine::CompterOccurences(ValeurOrigine, SeparateurValeursCle) != nbSeparateurs) {
    throw Exception("Modification impossible : le nombre de données diffèrent");
  }
  // The reference columns name the parent's key: they stand for the key only below a parent, never for this
  // table's own key (which would rewrite the references of other rows and leave the key unchanged).
  TStringList colonnes;
  if (TableIntegriteParent != nullptr && !FChampRenommeDetail.empty() &&
      KELChaine::CompterOccurences(FChampRenommeDetail, ";") == nbSeparateurs) {
    colonnes = dal::Decouper(FChampRenommeDetail, ";");
  } else {
    colonnes = dal::Decouper(TableIntegriteParent != nullptr ? TableIntegriteParent->IndexTable() : FIndexTable, ";");
  }
  const std::vector<TFieldType>& types = TableIntegriteParent != nullptr ? TableIntegriteParent->TypeChamps() : FTypeChamps;
  const TStringList anciennes = ValeursDe(ValeurOrigine);
  const TStringList nouvelles = ValeursDe(NouvelleValeur);
  TStringList affectations;
  TStringList conditions;
  for (size_t i = 0; i < colonnes.size(); ++i) {
    affectations.push_back(colonnes[i] + "=" + Litteral(Ieme(nouvelles, i), types, i));
    conditions.push_back(colonnes[i] + "=" + Litteral(Ieme(anciennes, i), types, i));
  }
  KELBdd::ExecuterSQL(FNomBase,
                      Format("UPDATE %s SET %s WHERE %s", FNomTable, dal::Assembler(affectations, ", "),
                             "(" + dal::Assembler(conditions, " AND ") + ")"),
                      false);
  if (TableIntegriteParent != nullptr) return;
  for (TTableIntegrite* dependant : FListeTablesReliees) dependant->Modifier(ValeurOrigine, NouvelleValeur, this);
}

// ---- TIntegritesBase -------------------------------------------------------------------------------------------

TIntegritesBase::TIntegritesBase(TKELDataBase& Base) : FDataBase(Base) { Base.AutoriserGestionRelations(); }

TIntegritesBase::~TIntegritesBase() = default;

TIntegritesBase& TIntegritesBase::Create(TKELDataBase& Base) {
  return Enregistrer(std::unique_ptr<TIntegritesBase>(new TIntegritesBase(Base)));
}

TTableIntegrite* TIntegritesBase::Relation(const std::string& Cle) const {
  auto it = std::lower_bound(FListeTablesIntegrite.begin(), FListeTablesIntegrite.end(), Cle,
                             [](const TEntree& e, const std::string& c) { return AvantSansCasse(e.first, c); });
  return it != FListeTablesIntegrite.end() && !AvantSansCasse(Cle, it->first) ? it->second.get() : nullptr;
}

std::unique_ptr<TTableIntegrite> TIntegritesBase::NouvelleDeclaration(const std::string& Cle,
                                                                      const std::vector<TTableIntegrite*>& Tables,
                                                                      const std::string& ChampRenommeDetail) const {
  const size_t suffixe = Cle.find("__");
  const std::string table = suffixe == std::string::npos ? Cle : Cle.substr(0, suffixe);
  const std::string index = FDataBase.ObtenirChampsClePrimaire(table);
  std::vector<TFieldType> types;
  for (const std::string& colonne : dal::Decouper(index, ";")) types.push_back(FDataBase.ObtenirTypeChamp(table, colonne));
  return std::make_unique<TTableIntegrite>(FDataBase.DatabaseName(), table, index, ChampRenommeDetail,
                                           std::move(types), Tables, FDataBase.StructureTableExiste(table));
}

TTableIntegrite& TIntegritesBase::DeclarerTable(const std::string& Cle, const std::vector<TTableIntegrite*>& Tables,
                                                const std::string& ChampRenommeDetail) {
  std::unique_ptr<TTableIntegrite> declaration = NouvelleDeclaration(Cle, Tables, ChampRenommeDetail);
  TTableIntegrite& resultat = *declaration;
  auto apres = std::upper_bound(FListeTablesIntegrite.begin(), FListeTablesIntegrite.end(), Cle,
                                [](const std::string& c, const TEntree& e) { return AvantSansCasse(c, e.first); });
  FListeTablesIntegrite.emplace(apres, Cle, std::move(declaration));
  return resultat;
}

void TIntegritesBase::DeclarerRelations(std::span<const TRelationDeclaree> Relations) {
  std::map<std::string, const TRelationDeclaree*> parDeParent;
  std::map<std::string, std::string> colonnesReference;
  for (const TRelationDeclaree& relation : Relations) {
    parDeParent[relation.Parent] = &relation;
    for (const TDependantDeclare& dependant : relation.Dependants) {
      if (!dependant.Par.empty()) colonnesReference[dependant.Cle] = dependant.Par;
    }
  }
  std::map<std::string, TTableIntegrite*> declarees;
  std::set<std::string> enCours;
  // Registered in declaration order, then sorted once: a stable sort leaves every key after the ones already
  // registered under it, as registering them one by one would.
  std::vector<TEntree> nouvelles;
  std::function<TTableIntegrite*(const std::string&)> declarer = [&](const std::string& Cle) -> TTableIntegrite* {
    if (auto it = declarees.find(Cle); it != declarees.end()) return it->second;
    // A dependency loop would make a cascade endless: the declarations themselves are wrong.
    if (!enCours.insert(Cle).second) throw Exception(Format("Relation cyclique sur la table \"%s\" !", Cle));
    std::vector<TTableIntegrite*> dependants;
    if (auto it = parDeParent.find(Cle); it != parDeParent.end()) {
      for (const TDependantDeclare& dependant : it->second->Dependants) dependants.push_back(declarer(dependant.Cle));
    }
    auto reference = colonnesReference.find(Cle);
    nouvelles.emplace_back(
        Cle, NouvelleDeclaration(Cle, dependants, reference == colonnesReference.end() ? std::string() : reference->second));
    TTableIntegrite* declaration = nouvelles.back().second.get();
    declarees[Cle] = declaration;
    return declaration;
  };
  for (const TRelationDeclaree& relation : Relations) declarer(relation.Parent);
  FListeTablesIntegrite.insert(FListeTablesIntegrite.end(), std::make_move_iterator(nouvelles.begin()),
                               std::make_move_iterator(nouvelles.end()));
  std::stable_sort(FListeTablesIntegrite.begin(), FListeTablesIntegrite.end(),
                   [](const TEntree& a, const TEntree& b) { return AvantSansCasse(a.first, b.first); });
}

std::vector<TTableIntegrite*> TIntegritesBase::DeclarationsDeTable(const std::string& Table) const {
  std::vector<TTableIntegrite*> declarations;
  const std::string table = UpperCase(Table);
  for (int n = 1;; ++n) {
    TTableIntegrite* declaration = Relation(n == 1 ? table : table + "__" + std::to_string(n));
    if (declaration == nullptr) break;
    declarations.push_back(declaration);
  }
  return declarations;
}

void TIntegritesBase::SuppressionCascade(TKELTable& Table) {
  TKELDAL& moteur = *FDataBase.Moteur();
  const std::vector<TTableIntegrite*> declarations = DeclarationsDeTable(Table.TableName());
  if (declarations.empty()) {
    moteur.Supprimer(Table);
    return;
  }
  bool ligneSupprimee = false;
  for (TTableIntegrite* declaration : declarations) {
    TStringList valeurs;
    for (const std::string& colonne : dal::Decouper(declaration->IndexTable(), ";")) {
      valeurs.push_back(Table.FieldByName(colonne).AsString());
    }
    const TStringList cle = {dal::Assembler(valeurs, SeparateurValeursCle)};
    TBlocEcriture bloc = TBlocEcriture::SurMoteur(moteur);
    if (!ligneSupprimee) {
      declaration->Supprimer(cle, nullptr);
      ligneSupprimee = true;
    } else {
      // A further declaration of the table reaches its own dependents; the row itself went with the first,
      // and its DELETE is not sent (nor logged) once more.
      for (TTableIntegrite* dependant : declaration->ListeTablesReliees()) dependant->Supprimer(cle, declaration);
    }
    bloc.Terminer();
  }
}

void TIntegritesBase::ModificationCascade(TKELTable& Table, dal::TListeTriee& ChampsModifies,
                                          const TValeursChamps& ValeurChamps, TStringList& ChampsClePrimaireModifies) {
  TKELDAL& moteur = *FDataBase.Moteur();
  // The engine's UPDATE of the other fields finds the row by its key as stored, which a key change has not
  // rewritten yet: it keeps the former values of every changed key column.
  const TStringList clesAvantModification = ChampsClePrimaireModifies;
  // The row's other fields are one UPDATE, whatever the number of declarations of the table: each declaration
  // would otherwise send (and log, and copy to the mirror) the same statement again.
  bool autresChampsEnvoyes = false;
  auto modifierParMoteur = [&] {
    if (autresChampsEnvoyes) return;
    autresChampsEnvoyes = true;
    moteur.Modifier(Table, dal::Assembler(ChampsModifies.Textes(), ","), clesAvantModification, ValeurChamps);
  };
  const std::vector<TTableIntegrite*> declarations = DeclarationsDeTable(Table.TableName());
  if (declarations.empty()) {
    modifierParMoteur();
    return;
  }
  TStringList anciennes;
  TStringList nouvelles;
  bool cleModifiee = false;
  for (TTableIntegrite* declaration : declarations) {
    for (const std::string& colonne : dal::Decouper(declaration->IndexTable(), ";")) {
      const auto position = static_cast<size_t>(Table.FieldByName(colonne).Index());
      const std::string nouvelle =
          KELVariant::ConvertirEnChaine(position < ValeurChamps.size() ? ValeurChamps[position] : Variant());
      if (!ChampsModifies.Contient(colonne)) {
        anciennes.push_back(nouvelle);
        nouvelles.push_back(nouvelle);
        continue;
      }
      cleModifiee = true;
      auto entree = std::find_if(ChampsClePrimaireModifies.begin(), ChampsClePrimaireModifies.end(),
                                 [&](const std::string& e) {
                                   return UpperCase(e.substr(0, e.find('='))) == UpperCase(colonne);
                                 });
      if (entree == ChampsClePrimaireModifies.end()) throw TKELDALException("Valeur de la clé primaire introuvable !");
      const size_t egal = entree->find('=');
      anciennes.push_back(egal == std::string::npos ? std::string() : entree->substr(egal + 1));
      nouvelles.push_back(nouvelle);
      ChampsClePrimaireModifies.erase(entree);
      ChampsModifies.Supprimer(colonne);
    }
    if (!cleModifiee) {
      modifierParMoteur();
      continue;
    }
    TBlocEcriture bloc = TBlocEcriture::SurMoteur(moteur);
    if (ChampsModifies.Count() > 0) modifierParMoteur();
    declaration->Modifier(dal::Assembler(anciennes, SeparateurValeursCle), dal::Assembler(nouvelles, SeparateurValeursCle),
                          nullptr);
    bloc.Terminer();
  }
}

}  // namespace kel
