// TKELTable: key searches (FindKey, Locate, Lookup), the navigation guard of the search mode, and the
// loading of a detail table's rows from the engine when its master row changes.
//
// FindKey is the one way rows enter a table in search mode: a key not found in memory is asked of the
// engine, then searched again. A detail table that is not complete keeps the detail rows of every master
// row visited; the memory table's master filter shows only the current ones, so a master row is asked of
// the engine again only while it shows no detail row.
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "data/U_KELTableInterne.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"

namespace kel {

using namespace table;

namespace {

// A key value as text, Booleans written "VRAI" / "FAUX".
std::string TexteRecherche(const Variant& Valeur) {
  if (Valeur.Est<bool>()) return KELVarRec::ConvertirEnChaine(TVarRec(Valeur.Lire<bool>()));
  return KELVariant::ConvertirEnChaine(Valeur);
}

std::string TexteChamp(const TField& Champ) {
  if (Champ.DataType() == ftBoolean) return KELVarRec::ConvertirEnChaine(TVarRec(Champ.AsBoolean()));
  return Champ.AsString();
}

}  // namespace

// ---- Navigation guard ------------------------------------------------------------------------------------------

void TKELTable::VerifierNavigation() {
  if (FModeChargement == mcRecherche && State() == dsBrowse && !EnAlimentation && !EnFindKey && !EnFindKeyMcRecherche &&
      !RafraichissementEnCours && !FAutoriserModif) {
    throw TKELDALException("Opération non autorisée avec le mode de chargement \"Recherche\" !");
  }
}

bool TKELTable::InternalFirst() {
  VerifierNavigation();
  return TKELDataSet::InternalFirst();
}

bool TKELTable::InternalLast() {
  VerifierNavigation();
  return TKELDataSet::InternalLast();
}

bool TKELTable::InternalNext() {
  VerifierNavigation();
  return TKELDataSet::InternalNext();
}

bool TKELTable::InternalPrior() {
  VerifierNavigation();
  return TKELDataSet::InternalPrior();
}

// ---- Key search ------------------------------------------------------------------------------------------------

bool TKELTable::ChercherCle(const std::vector<Variant>& KeyValues) {
  const std::string champsIndex = IndexFieldNames();
  if (Trim(champsIndex).empty()) {
    throw TKELDALException::CreateFmt("Aucun index de définit pour la table \"%s\"", FTableName);
  }
  const TStringList champs = Noms(champsIndex);
  if (champs.size() == KeyValues.size()) {
    const TIndexDef* index = CurrentIndexDef();
    const bool unique = index != nullptr && (index->Options() & (ixUnique | ixPrimary)) != 0 &&
                        (index->Options() & ixCaseInsensitive) == 0;
    if (unique) {
      bool memeLigne = true;
      for (size_t i = 0; i < champs.size() && memeLigne; ++i) {
        memeLigne = TexteChamp(FieldByName(champs[i])) == TexteRecherche(KeyValues[i]);
      }
      if (memeLigne) {
        // Already on the row: no move, but the handlers that follow the current row hear of it.
        const bool trouve = !IsEmpty();
        CheckBrowseMode();
        DisableControls();
        try {
          DoAfterScroll();
        } catch (...) {
          EnableControls();
          throw;
        }
        EnableControls();
        return trouve;
      }
    }
    return TKELDataSet::FindKey(KeyValues);
  }
  if (champs.size() > KeyValues.size()) {
    std::vector<Variant> textes;
    for (const Variant& v : KeyValues) textes.emplace_back(TexteRecherche(v));
    const TStringList premiers(champs.begin(), champs.begin() + static_cast<std::ptrdiff_t>(KeyValues.size()));
    return Locate(dal::Assembler(premiers, ";"), textes, 0);
  }
  throw TKELDALException("La recherche d'enregistrement contient trop de champs !");
}

bool TKELTable::FindKey(const std::vector<Variant>& KeyValues) {
  if (!Active()) throw TKELDALException("Impossible d'effectuer une recherche sur un ensemble de données fermé !");
  TTemporaire<bool> enFindKey(EnFindKey, true);
  TTemporaire<bool> enFindKeyRecherche(EnFindKeyMcRecherche, FModeChargement == mcRecherche);
  // Without index name the primary key is searched; the caller's order is given back afterwards.
  const std::string ancienIndex = IndexName();
  const std::string anciensChamps = ancienIndex.empty() ? IndexFieldNames() : std::string();
  const bool changerIndex = ancienIndex.empty();
  auto restaurerIndex = [&] {
    if (!changerIndex || !Active()) return;
    if (!anciensChamps.empty()) SetIndexFieldNames(anciensChamps);
    else SetIndexName("");
  };
  bool trouve = false;
  try {
    if (changerIndex) {
      TKELDataBase* base = DataBase();
      const std::string primaire = base != nullptr ? base->ObtenirIndexClePrimaire(FTableName) : std::string();
      if (!primaire.empty() && IndexDefs().IndexOf(primaire) >= 0) SetIndexName(primaire);
    }
    trouve = ChercherCle(KeyValues);
    EnFindKey = false;
    if (!trouve && (FModeChargement == mcRecherche || FLignesOubliees)) {
      bool charge = false;
      {
        TTemporaire<bool> alimentation(EnAlimentation, true);
        TEvenementsSuspendus evenements(*this);
        const bool lectureSeule = ReadOnly();
        SetReadOnly(false);
        try {
          charge = BaseConnectee().Moteur()->ChargerEnregistrement(*this, IndexFieldNames(), KeyValues);
        } catch (...) {
          SetReadOnly(lectureSeule);
          throw;
        }
        SetReadOnly(lectureSeule);
      }
      if (charge) trouve = TKELDataSet::FindKey(KeyValues);
    }
  } catch (...) {
    restaurerIndex();
    throw;
  }
  restaurerIndex();
  return trouve;
}

bool TKELTable::FindKey(const std::vector<Variant>& KeyValues, bool ForcerRafraichissement) {
  if (FindKey(KeyValues)) return true;
  if (!ForcerRafraichissement) return false;
  KELBdd::RafraichirTables({this});
  return FindKey(KeyValues);
}

// ---- Rows let go -----------------------------------------------------------------------------------------------

void TKELTable::Oublier(TEnregistrement* Enreg) {
  if (!OublierEnregistrement(Enreg)) return;
  FLignesOubliees = true;
  int position = 0;
  if (TKELDataBase* base = DataBase(); base != nullptr && base->TableIndexEnCache(FTableName, position))
    base->SupprimerTableIndexEnCache(FTableName);
}

void TKELTable::OublierLigneCourante() {
  if (!Active() || State() != dsBrowse || IsEmpty()) return;
  Oublier(CurrentRecord());
}

void TKELTable::OublierLignesAffichees() {
  if (!Active() || State() != dsBrowse) return;
  // What the engine has under that master row is shown again as after any row forgotten.
  if (FDetailARelire && MasterSource() != nullptr && MasterSource()->DataSet() != nullptr &&
      MasterSource()->DataSet()->Active() && !MasterSource()->DataSet()->IsEmpty()) {
    bool meme = true;
    const TStringList maitres = Noms(MasterFields());
    for (size_t i = 0; meme && i < maitres.size(); ++i) {
      const TField* champ = MasterSource()->DataSet()->FindField(maitres[i]);
      meme = champ != nullptr && i < FMaitreARelire.size() && champ->Value() == FMaitreARelire[i];
    }
    if (meme) {
      FDetailARelire = false;
      FMaitreARelire.clear();
    }
  }
  // The rows shown, taken first: each one forgotten moves the cursor.
  std::vector<TEnregistrement*> lignes;
  for (int i = 0;; ++i) {
    const TBookmark signet = SignetLigne(i);
    if (signet.EstVide()) break;
    lignes.push_back(const_cast<TEnregistrement*>(signet.Enregistrement));
  }
  for (TEnregistrement* e : lignes) Oublier(e);
}

// ---- Locate and Lookup -----------------------------------------------------------------------------------------

bool TKELTable::Locate(const std::string& KeyFields, const std::vector<Variant>& KeyValues, TLocateOptions Options) {
  VerifierNavigation();
  const bool trouve = TKELDataSet::Locate(KeyFields, KeyValues, Options);
  if (trouve || FModeChargement != mcPartiel) return trouve;
  // An incomplete row holds only its index columns: not finding another column proves nothing.
  for (const std::string& nom : Noms(KeyFields)) {
    const bool charge = ListeChampsCharges != nullptr &&
                        std::any_of(ListeChampsCharges->begin(), ListeChampsCharges->end(),
                                    [&](const std::string& c) { return dal::MemeTexte(c, nom); });
    if (!charge) {
      throw TKELDALException(std::string("Recherche effectuée sur un champ qui n'est pas un index !") +
                             (ModeDeveloppeur() ? "\r\nCommentaire dev. : vous devez charger la table en complet." : ""));
    }
  }
  return false;
}

std::vector<Variant> TKELTable::Lookup(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
                                       const std::vector<std::string>& ResultFields) {
  VerifierNavigation();
  return TKELDataSet::Lookup(KeyFields, KeyValues, ResultFields);
}

// ---- Master and detail -----------------------------------------------------------------------------------------

std::string TKELTable::ChampsRechercheRafraichissement() {
  // A refresh finds the row again by its primary key when the table has one.
  return ChampsClePrimaire().empty() ? TKELDataSet::ChampsRechercheRafraichissement() : ChampsClePrimaire();
}

void TKELTable::AvantRafraichissement() {
  // The cached copy is what a partial opening reads first: rows written behind the layer's back would
  // stay invisible to the reopened table.
  if (TKELDataBase* base = DataBase()) base->SupprimerTableIndexEnCache(FTableName);
}

void TKELTable::RepositionnerApresRafraichissement(const TValeursChamps& Valeurs) {
  if (FModeChargement != mcRecherche) {
    TKELDataSet::RepositionnerApresRafraichissement(Valeurs);
    return;
  }
  // The reopened table holds no row yet: the key search brings the row back from the engine.
  TStringList cle;
  for (const Variant& valeur : Valeurs) cle.push_back(TexteRecherche(valeur));
  TKELDataBase::LocaliserParCle(*this, cle);
}

void TKELTable::RelireDetail() {
  // Down first: what follows reads the table.
  FDetailARelire = false;
  TDataSource* source = MasterSource();
  TMemTable* maitre = source != nullptr ? source->DataSet() : nullptr;
  if (maitre == nullptr || !maitre->Active()) {
    FMaitreARelire.clear();
    return;
  }
  // Only on that master row, in browse state on both sides (an edit or a new row in progress waits).
  bool meme = maitre->State() == dsBrowse && !maitre->IsEmpty() && State() == dsBrowse;
  const TStringList maitres = Noms(MasterFields());
  for (size_t i = 0; meme && i < maitres.size(); ++i) {
    const TField* champ = maitre->FindField(maitres[i]);
    meme = champ != nullptr && i < FMaitreARelire.size() && champ->Value() == FMaitreARelire[i];
  }
  if (!meme) {
    FDetailARelire = true;
    return;
  }
  FMaitreARelire.clear();
  // The rows shown go (the store keeps them) and the master row's rows come back from the engine, with
  // those written without the memory table.
  OublierLignesAffichees();
  ChargerDetails();
  if (FModeChargement != mcRecherche) First();
}

void TKELTable::ChargerDetails() {
  if (!IsEmpty() || FModeChargement == mcComplet || FDesactiverChargementDetail) return;
  const TStringList maitres = Noms(MasterFields());
  if (maitres.empty()) {
    throw TKELDALException::CreateFmt("La propriété \"MasterFields\" n'a pas été indiqué pour la table %s !",
                                      Name().empty() ? FTableName : Name());
  }
  // The detail columns are the ones the memory table's master filter compares.
  TStringList details = Noms(DetailFields());
  if (details.empty()) {
    details = Noms(IndexFieldNames());
    if (details.size() < maitres.size()) details = maitres;
    details.resize(maitres.size());
  }
  TMemTable& maitre = *MasterSource()->DataSet();
  TValeursChamps valeurs;
  for (const std::string& nom : maitres) valeurs.push_back(maitre.FieldByName(nom).Value());
  TTemporaire<bool> alimentation(EnAlimentation, true);
  TEvenementsSuspendus evenements(*this);
  BaseConnectee().Moteur()->RenseignerTableDetail(*this, dal::Assembler(details, ";"), valeurs);
}

void TKELTable::MasterChanged() {
  if (memtable::SansNoms(MasterFields())) return;
  TDataSource* source = MasterSource();
  TMemTable* maitre = source != nullptr ? source->DataSet() : nullptr;
  if (maitre != nullptr && maitre->State() == dsInsert) {
    TKELDataSet::MasterChanged();
    return;
  }
  if (auto* table = dynamic_cast<TKELTable*>(maitre); table != nullptr && table->FDesactiverChargementDetail) {
    TKELDataSet::MasterChanged();
    return;
  }
  // A master opened by FastOpen has no current row until its first access loads it; reading one here would
  // load every master row at once. The detail shows no row until the load moves the master and tells it.
  if (maitre != nullptr && maitre->LignesEnAttente()) {
    TKELDataSet::MasterChanged();
    return;
  }
  if (!MasterLinkActive() || EnAlimentation) return;
  if (maitre->IsEmpty()) {
    TKELDataSet::MasterChanged();
    return;
  }
  const bool vide = IsEmpty();
  std::vector<Variant> cle;
  const std::string champsCle = ChampsClePrimaire();
  if (!vide && !champsCle.empty()) {
    for (const std::string& nom : Noms(champsCle)) cle.push_back(FieldByName(nom).Value());
  }
  // The memory table keeps its orders current on every post: nothing to rebuild while the flag is up.
  TTemporaire<bool> miseAJour(MiseAJourIndex, true);
  TKELDataSet::MasterChanged();
  ChargerDetails();
  if (vide || cle.empty() || !TKELDataSet::Locate(champsCle, cle, 0)) First();
}

}  // namespace kel
