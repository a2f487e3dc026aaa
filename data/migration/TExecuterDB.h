// The step classes an update script runs by name ("EXE=" lines): TExecuterDB, the base of the steps that
// work on the runner's connection, with the structure operations, compaction, safety copy, column copies
// and the reset of the security control row they share; the step errors; ExtraireCabinetDossier.
//
// A step lives for one script line: the runner creates it through the class registry (TExecuter, letter
// case ignored), hands it the connection and runs it once. It never owns the runner's DAO objects: DB() is
// the runner's own database slot, which a step may close (compaction, the safety frame) and the runner
// reopens after the step. Whether an operation acts on a file base (DAO) or on a server base is decided by
// DataBaseMAJ_SQL being set; the file-only operations do nothing on a server base and nothing on a table
// that does not exist, so that every step can run twice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/KELListes.h"
#include "foundation/log/EGestion.h"

namespace kel {

class TBaseDAO;
class TKELDataBase;
class TMoteurDAO;

// The errors the operations of TExecuterDB raise.
class EExecuterDB : public EGestion {
public:
  using EGestion::EGestion;
  std::string ClassName() const override { return "EExecuterDB"; }
};

// Raised by the collaborator-code widening step: the only step error that stops an update.
class EErreurMajSecuCol10 : public EGestion {
public:
  using EGestion::EGestion;
  std::string ClassName() const override { return "EErreurMajSecuCol10"; }
};

// The default value AjouterChamp reads as "no default".
inline constexpr const char* PasDeValeurParDefaut = "PAS_DE_VALEUR_PAR_DEFAUT";

class TExecuterDB : public TExecuter {
public:
  TExecuterDB() = default;

  // ---- What the runner hands over --------------------------------------------------------------------
  TMoteurDAO* DBEngine = nullptr;
  std::string DBMdp;
  std::string Donnees;
  TKELDataBase* DataBaseMAJ_SQL = nullptr;
  // The runner's database slot (null: no file base open).
  void DefinirEmplacementDB(std::unique_ptr<TBaseDAO>* Emplacement) { FDB = Emplacement; }
  TBaseDAO* DB() const;
  // Closes the database of the slot ("DB cleared").
  void FermerDB();

  // ---- Look-ups (-1 when absent; IndiceTable is always -1 on a server base) -------------------------
  int32_t IndiceRelation(const std::string& Nom);
  int32_t IndiceIndex(const std::string& Table, const std::string& Nom);
  int32_t IndiceChamp(const std::string& Table, const std::string& Nom);
  int32_t IndiceTable(const std::string& Nom);
  // Server base: the structure file of DataBaseMAJ_SQL declares it; file base: IndiceTable is not -1.
  bool TableExiste(const std::string& Table);

  // ---- Structure changes of a file base (see the file comment) -------------------------------------
  void AjouterChamp(const std::string& Table, const std::string& Champ, int32_t Taille, const std::string& ValeurDefaut,
                    bool AutoriserVide, bool Obligatoire);
  void RenommerChamp(const std::string& Table, const std::string& AncienNom, const std::string& NouveauNom);
  // Champs separated by ",".
  void AjouterIndex(const std::string& Table, const std::string& NomIndex, const std::string& Champs, bool Primaire);
  void SupprimerIndex(const std::string& Table, const std::string& NomIndex);
  void AjouterRelation(const std::string& NomRelation, const std::string& Table, const std::string& TableEtrangere,
                       const std::string& Champ, const std::string& ChampEtranger);
  void SupprimerRelations(const std::string& Table, const std::string& TableEtrangere);

  // ---- Whole-file operations ------------------------------------------------------------------------
  // Server base: nothing, true. File base: the database closed, the file Param compacted (never with a
  // password: the store has no encryption), the database opened again; true. On failure the database is
  // closed, the message written to the report and EExecuterDB "Compactage non effectué : <message>" raised.
  bool CompacterBase();
  // Champ set to Valeur (an SQL expression) on every row of Table where Champ is null (table existing).
  void CopierChamp(const std::string& Table, const std::string& Valeur, const std::string& Champ);
  // CONTROLESECU emptied and given its single row with the reset check value.
  void ReinitialiserControleSecu();
  bool SupprimerCopie(const std::string& Fichier);
  // Copies Param to Fichier when Fichier does not exist (an existing copy is kept and counts as success);
  // on failure the database is closed and EExecuterDB "Sauvegarde non effectuée." raised.
  bool CopierAvantMiseAJour(const std::string& Fichier);
  // Copies Fichier over Param; false when it does not exist or the copy fails.
  bool RetablirCopie(const std::string& Fichier);
  // The safety frame: copy (".savscript"), compaction, Action, copy deleted; on failure the file is put
  // back from the copy (kept) and EExecuterDB raised with the frame's text, a line break and the error's
  // message. The database is closed in every case.
  void SauvegarderExecuter(const std::function<void()>& Action);

private:
  std::unique_ptr<TBaseDAO>* FDB = nullptr;
  bool SurServeur() const { return DataBaseMAJ_SQL != nullptr; }
  // Opens the slot's database on Param (file bases).
  void OuvrirDB();
};

// The firm and dossier codes of a base: the last part of the folder of CheminBase split by
// SeparerPremierElement. EExecuterDB when the folder is empty.
void ExtraireCabinetDossier(const std::string& CheminBase, std::string& Cabinet, std::string& Dossier);

}  // namespace kel
