// The rules of the detail statement editor ("Modification détaillée"): one detail file read into the table
// "TMP_ED" of the temporary database, its structure line read into columns (labels, choice lists, record
// choosers, totals) and command buttons, the rows checked as they are posted, and the rows saved into the
// dossier's own copy of the file for the year. The window (booklet/qt) shows this model; the tax-form
// commands read its year and end date; the field actions load it and read its totals.
//
// A structure line: «[<message>#]<column>;<column>...[|<button>;<button>...]», a column «(<label>)<definition>»
// followed by «!<choice>!<choice>...» (the only values allowed; «CODE:label» offers CODE) or by
// «!@<alias>$<table>$<field>» (a chooser over that field); a "-" before the column name marks a column without
// total. A button: «(<caption>)<class name>» of a registered command. A message before "#" makes the file
// not editable by hand unless forced.
//
// Guarantees: a template is never overwritten (the first save makes the dossier's own file, which is found
// first afterwards); a file is written beside itself and renamed once whole, in the encoding it was read in;
// a file that had no rows when shown and still has none gives Cancel and writes nothing. At most ten numeric
// columns are totalled (the panel has ten places); the others are saved like any column. Process-wide, one
// instance (EditeurDetail()), main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "booklet/FichierDetail.h"
#include "foundation/KELTypes.h"

namespace kel {

class TExecuter;

struct TColonneDetail {
  std::string Titre;       // between "(" and ")"
  std::string Nom;         // the column name, without its "-"
  std::string Definition;  // the column definition without the choices
  bool Numerique = false;
  bool SansTotal = false;    // "-" before the name
  bool QuatreDecimales = false;  // the name holds "_ARRQUATRE"
  std::vector<std::string> Choix;  // a list-bound column's values ("ABC:Libellé A")
  std::string Source;        // a chooser column's «@alias$table$field»
  bool Liste() const { return !Choix.empty(); }
  bool Chooser() const { return !Source.empty(); }
};

struct TBoutonDetail {
  std::string Legende;
  std::string Classe;
};

struct TStructureDetail {
  bool NonModifiable = false;  // the line holds "#"
  std::string Message;         // the text before "#"
  std::vector<TColonneDetail> Colonnes;
  std::vector<TBoutonDetail> Boutons;
  static TStructureDetail Lire(const std::string& Structure);
};

// What the field actions need of the editor's window: shown modally, true when it closed with OK.
class IFenetreEditeurDetail {
public:
  virtual ~IFenetreEditeurDetail() = default;
  virtual bool AfficherFeuille(bool Forcer) = 0;
};

class TEditeurDetail {
public:
  static constexpr int NbTotaux = 10;
  static constexpr int NbBoutons = 5;

  TEditeurDetail();
  ~TEditeurDetail();
  TEditeurDetail(const TEditeurDetail&) = delete;
  TEditeurDetail& operator=(const TEditeurDetail&) = delete;

  // Set by the callers before Charger.
  int32_t FMillesime = 0;
  TDateTime FDateFin = 0;
  int32_t FIndiceEtaCode = 0;

  const std::string& FStructure() const { return FStructureTexte; }
  const std::string& FFichierDet() const { return FFichier; }
  const TStructureDetail& Structure() const { return FColonnes; }

  // Reads the file into "TMP_ED" (the layout engine's failures for a missing or badly described file).
  void Charger(const std::string& Fichier);
  // Unless Forcer, a structure line holding "#" is not editable: false, with the message to show (the text
  // before "#", or "Etat non modifiable directement !").
  bool PeutAfficher(bool Forcer, std::string& Message) const;
  // The window is shown: the row count kept, the buttons' commands made (null where none is registered).
  void Afficher();
  // Rows of "TMP_ED" now.
  int32_t NombreLignes() const;
  int32_t NbrEnregDepart() const { return FNbrEnregDepart; }
  // Cancel stays possible until a command has rewritten the file on disk.
  bool AnnulationPossible() const { return FAnnulationPossible; }

  // The totalled columns (at most ten, in order) and their sums.
  const std::vector<const TColonneDetail*>& ColonnesTotalisees() const { return FTotalisees; }
  // "SELECT SUM(<Champ>) AS SOMME FROM TMP_ED"; EGestion for a name that is not a plain column name.
  Currency TotalChamp(const std::string& Champ) const;
  // Recomputes the amounts shown.
  void CalculerTotaux();
  // The amount of total Index (1 to 10) as shown; 0 where there is none.
  Currency Total(int32_t Index) const;
  void ETotal(int32_t Index, Currency Valeur);

  // VRE_NUM of a new row: the largest + 1000.
  int32_t NouveauNumero() const;
  // A list-bound value typed: empty stays empty; otherwise, upper-cased, it must be the part before ":" of a
  // choice, which replaces it; false otherwise.
  static bool ValeurListeValide(const TColonneDetail& Colonne, std::string& Valeur);
  // The row about to be posted (values by column, the table's order): empty amounts 0, amounts rounded to
  // the cent (not the four-decimal ones), list values checked; false with the index of the refused column.
  bool PreparerLigne(std::vector<std::string>& Valeurs, int32_t& ColonneRefusee) const;

  // The row's VRE_TYPE, LIBELLE and MONTANT exchanged with the row above (or below), the numbers kept; the
  // number the moved content is now at (the same at the first or last row, or without those columns).
  int32_t Deplacer(int32_t VreNum, bool VersLeHaut);

  // Runs button Index (1 to 5) with «<year>;<end date>»; true when the file on disk changed and was read
  // again (the caller rebuilds its grid; Cancel is no longer possible).
  bool ExecuterBouton(int32_t Index);
  TExecuter* Appel(int32_t Index) const;

  // Where the rows are saved: the loaded file when it lies in the dossier's folder, else the dossier's folder
  // with the name's "#" made «°nnn» (repeated statement) and «_<year>» before ".det".
  std::string CheminSauvegarde() const;
  // "&Valider": false (Cancel) for a file that had no rows and still has none, nothing written; otherwise
  // the rows written to the save path, which becomes the loaded file.
  bool Valider();
  // The commands freed and "TMP_ED" dropped from the window's use.
  void Fermer();

private:
  std::string FStructureTexte;
  std::string FFichier;
  TEncodageDetail FEncodage = TEncodageDetail::Ansi;
  TStructureDetail FColonnes;
  std::vector<const TColonneDetail*> FTotalisees;
  std::array<Currency, NbTotaux> FTotaux{};
  std::array<std::unique_ptr<TExecuter>, NbBoutons> FAppels;
  int32_t FNbrEnregDepart = 0;
  bool FAnnulationPossible = true;
};

// The editor of the process.
TEditeurDetail& EditeurDetail();

// A cell of a numeric column read as an amount (local comma or point); 0 when empty.
Currency MontantDetail(const std::string& Texte);

}  // namespace kel
