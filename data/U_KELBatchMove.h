// TKELBatchMove: copies the rows of one layer dataset into another, whatever the engines under them. It
// appends, updates the destination rows found on the destination's current index, does both, creates the
// destination table after the source and copies everything, or empties the destination table.
//
// Guarantees:
//   - a value that cannot be written does not stop the copy: its message goes to Erreurs, and NbProbleme
//     counts the lines of Erreurs at the end of every Execute (the list is never cleared by a run);
//   - whatever happens, each dataset that was closed before Execute is closed again and both datasets get
//     their control updates back;
//   - appends run inside one write block of the destination's database;
//   - key fields are never rewritten by an update.
// Progress goes through a TAttente (a wait window, or progress lines in the batch program). The datasets
// are not owned; when one is freed the component forgets it. Used by one thread at a time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/TKELDataSet.h"
#include "foundation/KELTypes.h"
#include "ui/TAttente.h"

namespace kel {

enum TKELBatchMode : int { batAppend, batUpdate, batAppendUpdate, batDelete, batCopy };

class TKELBatchMove {
public:
  // The most fields a source dataset may have.
  static constexpr int NbChampsSourceMax = 1025;

  // AOwner only names who keeps the component alive; it is not used otherwise.
  explicit TKELBatchMove(TMemTable* AOwner = nullptr);
  virtual ~TKELBatchMove();
  TKELBatchMove(const TKELBatchMove&) = delete;
  TKELBatchMove& operator=(const TKELBatchMove&) = delete;

  TMemTable* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Valeur) { FName = Valeur; }

  // ---- Properties ------------------------------------------------------------------------------------
  bool BarreProgression() const { return FBarreProgression; }
  void SetBarreProgression(bool Valeur) { FBarreProgression = Valeur; }
  // A dataset freed while the component still names it is no longer named: the getter answers null (and
  // Execute refuses to run) instead of reaching freed memory.
  TKELDataSet* Destination() const { return FVieDestination.expired() ? nullptr : FDestination; }
  void SetDestination(TKELDataSet* Valeur);
  TKELDataSet* Source() const { return FVieSource.expired() ? nullptr : FSource; }
  void SetSource(TKELDataSet* Valeur);
  TKELBatchMode Mode() const { return FMode; }
  void SetMode(TKELBatchMode Valeur) { FMode = Valeur; }
  // Lines of Erreurs at the end of the last Execute.
  int32_t NbProbleme() const { return FNbProbleme; }
  // "DESTINATION=SOURCE" lines; names are compared without regard to letter case.
  const TStringList& Mappings() const { return FMappings; }
  void SetMappings(const TStringList& Valeur) { FMappings = Valeur; }
  // Messages collected by the runs since creation or since the caller replaced the list.
  const TStringList& Erreurs() const { return FErreurs; }
  void SetErreurs(const TStringList& Valeur) { FErreurs = Valeur; }
  TAttente& AttenteActionBatchMove() { return FAttente; }

  // Runs the copy in Mode. Raises TKELDALException "Paramètres du batch incorrects !" without a source, a
  // destination, or with one dataset as both; the mapping, index and key-count errors also raise.
  void Execute();

  // The source part of the first mapping line whose destination part is Destination ("" when none), and
  // the destination part of the first line whose source part is Source.
  std::string ChampSource(const std::string& NomDestination) const;
  std::string ChampDestination(const std::string& NomSource) const;

protected:
  // Writes one value into the destination's current row, when the destination has that field and the
  // kinds agree (or one side is an integer kind); a value that cannot be written goes to Erreurs.
  virtual void AffecterChamp(TField& ChampSource, const std::string& NomChamp, const std::string& Valeur);
  // Positions the destination on the row whose current-index key equals the source's values of these
  // fields (1 to 5 of them).
  virtual bool RechercherEnregistrement(const TStringList& NomsChamps);

private:
  void VerifierMappings();
  void VerifierIndex();
  Variant ValeurCle(TField& Champ);
  void Copier();
  void Ajouter();
  void AjouterEnregistrement();
  void MettreAJour();
  void MettreAJourEnregistrement(const TStringList& NomsCles);
  void Traiter();
  // On the first row copied: which source fields have a same-named destination field.
  void CalculerMappageChampExiste();
  void Avancer();
  void Arreter(const char* Message) const;

  std::array<bool, NbChampsSourceMax> MappageChampExiste{};
  bool MappageActif = false;
  bool FBarreProgression = false;
  TKELDataSet* FDestination = nullptr;
  TKELDataSet* FSource = nullptr;
  std::weak_ptr<const bool> FVieDestination, FVieSource;
  TKELBatchMode FMode = batAppend;
  int32_t FNbProbleme = 0;
  TStringList FMappings;
  TStringList FErreurs;
  TAttente FAttente;
  TMemTable* FOwner;
  std::string FName;
};

}  // namespace kel
