// TKELBatchMove: the dataset copy. Values travel as text through TKELDAL::AttribuerValeurChamp, so a
// source and a destination on different engines (and with different field kinds where one side is an
// integer) still agree; a value that does not convert is recorded in Erreurs and the copy goes on.
#include "data/U_KELBatchMove.h"

#include <exception>

#include "data/KELDALOutils.h"
#include "data/TKELDALException.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// A mapping line split at its first "=": false for a line without one. The source part is read as at
// most 255 characters.
bool DecouperLigne(const std::string& Ligne, std::string& Destination, std::string& Source) {
  // Only the first "=" separates, so "CODE=REF=2" gives destination "CODE" and source "REF=2". On
  // a line without one, both output strings keep what they held, which VerifierMappings relies on.
  const size_t pos = Ligne.find('=');
  if (pos == std::string::npos) return false;
  Destination = Ligne.substr(0, pos);
  Source = utf8::Debut(std::string_view(Ligne).substr(pos + 1), 255);
  return true;
}

// AvecAutoInc lets the two sides of a copy be judged differently: AffecterChamp counts an
// auto-increment source as an integer, but not an auto-increment destination.
bool EstEntier(TFieldType Type, bool AvecAutoInc) {
  return Type == ftSmallint || Type == ftInteger || Type == ftWord || (AvecAutoInc && Type == ftAutoInc);
}

// The kinds for which AffecterChamp passes an empty text on as it is, instead of turning a null
// source into "null".
bool EstTexteOuBlob(TFieldType Type) {
  return Type == ftString || Type == ftWideString || Type == ftMemo || Type == ftWideMemo || Type == ftBlob;
}

// The dataset's database, which gives the write block and the engine.
TKELDataBase& BaseDe(TKELDataSet& DataSet) {
  // Both the database and its engine are tested here, so callers can use the returned reference
  // and its Moteur() without testing again.
  TKELDataBase* base = DataSet.DataBase();
  if (base == nullptr || base->Moteur() == nullptr) {
    throw TKELDALException::CreateFmt("Aucun moteur d'assigné pour la base de données \"%s\" !",
                                      DataSet.DatabaseName());
  }
  return *base;
}

}  // namespace

TKELBatchMove::TKELBatchMove(TMemTable* AOwner) : FAttente("AttenteActionBatchMove"), FOwner(AOwner) {
  FAttente.SetPosition(0);
  FAttente.SetValeurMax(0);
  FAttente.SetTexte("Traitement des données ...");
  // The handler captures this, which stays valid because the component can be neither copied nor
  // moved. It leads to the same Traiter that Execute calls directly when no progress is wanted.
  FAttente.SurTraitement = [this](TAttente*) { Traiter(); };
}

TKELBatchMove::~TKELBatchMove() = default;

void TKELBatchMove::SetDestination(TKELDataSet* Valeur) {
  FDestination = Valeur;
  // The weak pointer watches the dataset's life token beside the raw pointer. A null dataset gets
  // an empty weak pointer, which counts as expired, so the getter answers null in that case too.
  FVieDestination = Valeur ? Valeur->Vie() : std::weak_ptr<const bool>();
}

void TKELBatchMove::SetSource(TKELDataSet* Valeur) {
  FSource = Valeur;
  FVieSource = Valeur ? Valeur->Vie() : std::weak_ptr<const bool>();
}

// ---- Mappings ------------------------------------------------------------------------------------------

std::string TKELBatchMove::ChampSource(const std::string& NomDestination) const {
  std::string destination, source;
  for (const std::string& ligne : FMappings) {
    // The first matching line wins. A line such as "CODE=" also returns an empty text, which
    // callers treat exactly like a field that is not mapped.
    if (DecouperLigne(ligne, destination, source) && dal::MemeTexte(destination, NomDestination)) return source;
  }
  return std::string();
}

std::string TKELBatchMove::ChampDestination(const std::string& NomSource) const {
  std::string destination, source;
  for (const std::string& ligne : FMappings) {
    if (DecouperLigne(ligne, destination, source) && dal::MemeTexte(source, NomSource)) return destination;
  }
  return std::string();
}

void TKELBatchMove::VerifierMappings() {
  const bool etaitOuverte = FDestination->Active();
  // The fields can only be looked up on an open dataset. When a check below raises, the closing
  // line at the end is skipped, and Execute's terminer closes the destination instead.
  if (!etaitOuverte) FDestination->Open();
  // A line without "=" repeats the check of the line before it.
  std::string destination, source;
  for (const std::string& ligne : FMappings) {
    std::string d, s;
    if (DecouperLigne(ligne, d, s)) {
      destination = d;
      source = s;
    }
    for (const auto& [dataSet, nom] : {std::pair{FSource, source}, std::pair{FDestination, destination}}) {
      if (dataSet->FindField(nom) == nullptr) {
        throw TKELDALException::CreateFmt("%s: Mappage du BatchMove n'est pas correct. Champ \"%s\" non trouvé.",
                                          FSource->Name(), nom);
      }
    }
  }
  if (!etaitOuverte) FDestination->Close();
}

void TKELBatchMove::VerifierIndex() {
  const bool etaitOuverte = FDestination->Active();
  if (!etaitOuverte) FDestination->Open();
  // A destination with a single field needs no index here, because MettreAJour then takes that
  // field as the key.
  if (FDestination->FieldCount() > 1) {
    bool indexee = false;
    const TIndexDefs& defs = FDestination->IndexDefs();
    for (int i = 0; i < defs.Count() && !indexee; ++i) {
      const TIndexOptions options = defs[i].Options();
      // The options are compared whole: primary alone or primary with unique is accepted, while a
      // merely unique index, or a primary one carrying any other option, does not count.
      indexee = options == ixPrimary || options == (ixPrimary | ixUnique);
    }
    if (!indexee) throw TKELDALException("La destination doit être indexée !");
  }
  if (!etaitOuverte) FDestination->Close();
}

// ---- Values --------------------------------------------------------------------------------------------

Variant TKELBatchMove::ValeurCle(TField& Champ) {
  // The key value is typed after the source field's kind, not the destination's. A kind outside
  // the list adds a line to Erreurs and yields an empty Variant, with which the search still runs;
  // this happens again for each source row.
  switch (Champ.DataType()) {
    case ftString: return Champ.AsString();
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc: return Champ.AsInteger();
    case ftBoolean: return Champ.AsBoolean();
    case ftFloat: return Currency::DepuisDouble(Champ.AsFloat());
    case ftBCD: return Champ.AsFloat();
    case ftDateTime: return VarDate{Champ.AsDateTime()};
    case ftMemo:
    case ftWideMemo: return KELMemo::Formater(Champ.AsString());
    default:
      FErreurs.push_back(Format("Champ: \"%s\". Type de champ inexistant !", Champ.FieldName()));
      return Variant();
  }
}

void TKELBatchMove::AffecterChamp(TField& ChampSource, const std::string& NomChamp, const std::string& Valeur) {
  TField* destination = FDestination->FindField(NomChamp);
  if (destination == nullptr) return;
  const TFieldType typeSource = ChampSource.DataType();
  // Different kinds pass only if one side is an integer. An ftInteger source goes into an ftString
  // field and an ftString source is tried on an ftInteger field, but ftFloat to ftString is left
  // out without a line in Erreurs, as is ftString to ftAutoInc.
  if (destination->DataType() != typeSource && !EstEntier(typeSource, true) &&
      !EstEntier(destination->DataType(), false)) {
    return;
  }
  // A null integer or date travels as the text "null", whereas a null string or memo travels as an
  // empty text. A non-empty Valeur is written even when the source field is null.
  const bool nulle = ChampSource.IsNull() && Valeur.empty() && !EstTexteOuBlob(typeSource);
  try {
    TKELDAL::AttribuerValeurChamp(*destination, nulle ? "null" : Valeur);
  } catch (const std::exception& e) {
    FErreurs.push_back(MessageException(e));
  }
}

bool TKELBatchMove::RechercherEnregistrement(const TStringList& NomsChamps) {
  // The test comes before any value is read. The exception is not collected in Erreurs: it leaves
  // Execute and ends the run.
  if (NomsChamps.empty() || NomsChamps.size() > 5) {
    throw TKELDALException("La copie d'enregistrement contient trop de champs !");
  }
  std::vector<Variant> valeurs;
  // The values follow the order of NomsChamps, which MettreAJour builds in the order of the index
  // fields; FindKey matches them by position.
  for (const std::string& nom : NomsChamps) valeurs.push_back(ValeurCle(FSource->FieldByName(nom)));
  return FDestination->FindKey(valeurs);
}

// ---- Copy steps ------------------------------------------------------------------------------------------

// Filled by the first row actually copied: in the update modes the first source rows may find no match and
// copy nothing, and the table must still be filled before the first row that does.
void TKELBatchMove::CalculerMappageChampExiste() {
  // Ajouter and MettreAJour lower this flag at the start of each run, so a table computed for
  // earlier datasets is not reused.
  if (MappageActif) return;
  for (int i = 0; i < FSource->FieldCount(); ++i) {
    MappageChampExiste[i] = FDestination->FindField(FSource->Fields()[i]->FieldName()) != nullptr;
  }
  MappageActif = true;
}

void TKELBatchMove::Avancer() {
  if (FBarreProgression) FAttente.SetPosition(FAttente.Position() + 1);
}

void TKELBatchMove::AjouterEnregistrement() {
  CalculerMappageChampExiste();
  FDestination->Append();
  for (int i = 0; i < FSource->FieldCount(); ++i) {
    TField& champ = *FSource->Fields()[i];
    const std::string mappe = ChampDestination(champ.FieldName());
    // A mapping takes precedence over a same-named field: with "CODE=ID", the source's ID goes to
    // CODE even if the destination has its own ID. Source fields without a mapping still go to
    // their namesake, unlike in MettreAJourEnregistrement.
    if (!mappe.empty()) AffecterChamp(champ, mappe, champ.AsString());
    else if (MappageChampExiste[i]) AffecterChamp(champ, champ.FieldName(), champ.AsString());
  }
  FDestination->Post();
}

void TKELBatchMove::Ajouter() {
  TKELDataBase& base = BaseDe(*FDestination);
  FSource->First();
  if (!FDestination->Active()) FDestination->Open();
  // True when the dataset names an auto-increment field or when one of its fields is of that kind.
  // The destination must be open by now for the loop to see its fields.
  bool ignorerRecupChampAuto = !FDestination->ChampAutoInc().empty();
  for (int i = 0; i < FDestination->FieldCount() && !ignorerRecupChampAuto; ++i) {
    ignorerRecupChampAuto = FDestination->Fields()[i]->DataType() == ftAutoInc;
  }
  base.DebutBlocTransactionnel(ignorerRecupChampAuto);
  MappageActif = false;
  // Values that fail to convert are collected by AffecterChamp and do not arrive here. A failing
  // Append or Post does, and it undoes every row of the run, not just the current one.
  try {
    for (; !FSource->Eof(); FSource->Next()) {
      AjouterEnregistrement();
      Avancer();
    }
  } catch (...) {
    base.AnnulerBlocTransactionnel();
    if (ignorerRecupChampAuto) {
      FDestination->Close();
      FDestination->Open();
    }
    throw;
  }
  base.FinBlocTransactionnel();
  // Rows inserted inside the block did not fetch their auto-increment numbers: read them from the engine.
  if (ignorerRecupChampAuto) {
    FDestination->Close();
    FDestination->Open();
  }
}

void TKELBatchMove::Arreter(const char* Message) const {
  // The message shows only in an active development environment. Nothing is added to Erreurs, so
  // NbProbleme does not reveal that the update stopped.
  if (KELSysteme::EstEnvironnementDeveloppementActif(false)) {
    KelMessageDlg::Afficher(Format(Message, FName), mtWarning, mbOKSeul);
  }
}

void TKELBatchMove::MettreAJourEnregistrement(const TStringList& NomsCles) {
  const bool avecMappings = !FMappings.empty();
  CalculerMappageChampExiste();
  // The destination must already stand on the row to change, as RechercherEnregistrement leaves
  // it.
  FDestination->Edit();
  for (int i = 0; i < FSource->FieldCount(); ++i) {
    TField& champ = *FSource->Fields()[i];
    // As soon as one mapping exists, only mapped fields are updated. Without mappings, fields are
    // paired by name.
    const std::string nom = avecMappings ? ChampDestination(champ.FieldName()) : champ.FieldName();
    if (nom.empty()) continue;
    bool estCle = false;
    // The keys are destination names, so the comparison uses the mapped name and not the source
    // field's own.
    for (const std::string& cle : NomsCles) estCle = estCle || dal::MemeTexte(cle, nom);
    if (estCle) continue;
    if (avecMappings || MappageChampExiste[i]) AffecterChamp(champ, nom, champ.AsString());
  }
  FDestination->Post();
}

void TKELBatchMove::MettreAJour() {
  // Without a current index there is nothing to search on: the update ends at once, with no row
  // copied and no error.
  if (FDestination->IndexName().empty()) return;
  if (!FDestination->Active()) FDestination->Open();
  TStringList clesDestination;
  if (FDestination->FieldCount() < 2) {
    clesDestination.push_back(FDestination->Fields()[0]->FieldName());
  } else {
    const TIndexDef* def = FDestination->IndexDefs().FindIndexForName(FDestination->IndexName());
    if (def == nullptr) {
      FErreurs.push_back(Format("\"%s\" ne correspond pas à un index !", FDestination->IndexName()));
      return;
    }
    for (const std::string& nom : dal::Decouper(def->Fields(), ";")) clesDestination.push_back(Trim(nom));
  }
  const bool avecMappings = !FMappings.empty();
  TStringList clesSource;
  for (const std::string& cle : clesDestination) {
    // With index fields "SOC;CODE" and the mappings "SOC=SOCIETE" and "CODE=REF", clesSource
    // becomes SOCIETE, REF. Both lists must stay parallel, since one feeds the search and the
    // other protects the keys.
    const std::string source = avecMappings ? ChampSource(cle) : cle;
    if (avecMappings && source.empty()) {
      Arreter("TKELBatchMove \"%s\" stoppé car un champ de l'index est non présent dans le mapping !");
      return;
    }
    clesSource.push_back(source);
  }
  for (const std::string& cle : clesSource) {
    if (FSource->FindField(cle) == nullptr) {
      Arreter("TKELBatchMove \"%s\" stoppé car un champ de l'index de la table source n'existe pas !");
      return;
    }
  }
  FSource->First();
  MappageActif = false;
  for (; !FSource->Eof(); FSource->Next()) {
    // A source row without a match is skipped in batUpdate and appended in batAppendUpdate. This
    // loop opens no write block, so it does not itself undo rows already posted when a later one
    // fails.
    if (RechercherEnregistrement(clesSource)) MettreAJourEnregistrement(clesDestination);
    else if (FMode == batAppendUpdate) AjouterEnregistrement();
    Avancer();
  }
}

void TKELBatchMove::Copier() {
  // The table has to exist before it can be opened, so creation, field definitions and the
  // engine's refresh all come before Open. Mappings play no part in this mode.
  FDestination->CreerTable(*FSource);
  FDestination->FieldDefs().Assign(FSource->FieldDefs());
  BaseDe(*FDestination).Moteur()->Rafraichir();
  FDestination->Open();
  for (FSource->First(); !FSource->Eof(); FSource->Next()) {
    FDestination->Append();
    try {
      for (int i = 0; i < FSource->FieldDefs().Count(); ++i) {
        const std::string nom = FSource->FieldDefs()[i].Name;
        TField& champ = FSource->FieldByName(nom);
        AffecterChamp(champ, nom, champ.AsString());
      }
    } catch (const std::exception& e) {
      FErreurs.push_back(MessageException(e));
    }
    // Post stands outside the try: a row with failed values is still stored with the others, but a
    // refused row ends the copy.
    FDestination->Post();
  }
}

void TKELBatchMove::Traiter() {
  // Execute comes here for three modes only, so the other branch means batUpdate or
  // batAppendUpdate.
  if (FMode == batAppend) Ajouter();
  else MettreAJour();
}

void TKELBatchMove::Execute() {
  // A dataset freed since it was given is forgotten here.
  FDestination = Destination();
  FSource = Source();
  if (FDestination == nullptr || FSource == nullptr || FDestination == FSource) {
    FNbProbleme = static_cast<int32_t>(FErreurs.size());
    throw TKELDALException("Paramètres du batch incorrects !");
  }
  // Both states are noted before anything is opened, because terminer closes only the datasets
  // that were closed at this point.
  const bool sourceOuverte = FSource->Active();
  const bool destinationOuverte = FDestination->Active();
  FSource->DisableControls();
  FDestination->DisableControls();
  auto terminer = [&] {
    FNbProbleme = static_cast<int32_t>(FErreurs.size());
    if (!destinationOuverte) FDestination->Close();
    if (!sourceOuverte) FSource->Close();
    FDestination->EnableControls();
    FSource->EnableControls();
  };
  try {
    FSource->Open();
    FSource->CheckBrowseMode();
    // The per-field table of same-named destination fields has room for this many source fields.
    if (FSource->FieldCount() > NbChampsSourceMax) {
      throw TKELDALException::CreateFmt("Le dataset source \"%s\" a plus de %d champs !", FSource->Name(),
                                        NbChampsSourceMax);
    }
    switch (FMode) {
      case batCopy: Copier(); break;
      case batDelete:
        // A destination that is not a TKELTable is left untouched, without an error.
        if (auto* table = dynamic_cast<TKELTable*>(FDestination)) table->EmptyTable();
        break;
      case batAppend:
      case batUpdate:
      case batAppendUpdate:
        VerifierMappings();
        if (FMode != batAppend) VerifierIndex();
        if (FBarreProgression) {
          FAttente.SetPosition(0);
          // The maximum is the source's row count, matching Avancer, which moves one step per
          // source row whether or not the row was copied.
          FAttente.SetValeurMax(FSource->RecordCount());
          FAttente.Executer();
        } else {
          Traiter();
        }
        break;
    }
  } catch (...) {
    terminer();
    throw;
  }
  terminer();
}

}  // namespace kel
