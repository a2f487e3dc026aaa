// The detail statements: the rows behind the groupings of a statement, written into a table of the temporary
// database that the statement's layout prints (TGenerationED), and where a statement's detail file is found.
//
// A statement's groupings come as «<level>;<base grouping>;<grouping>» in the statement's order:
//   0  a title row (its label becomes the level-0 title, the level-1 title cleared);
//   1  a title row (its label becomes the level-1 title);
//   2  one row per account of each range of the grouping's formula (the groupings it names followed);
//   3  one row per entry line of period N of the accounts of each range;
//   1 followed by 3: the level-3 entry is taken with it: per account of the level-1 grouping's ranges its row,
//      then its entry lines, the account's label as level-1 title.
// A detail row whose amounts are zero over the years shown is not written; an empty level-1 title followed
// by another title (or last) is removed at the end. Title rows come from the computed groupings of the
// TGenerationES the statement was computed by, whose period balance this generation shares.
//
// Guarantees: a failure ends the run with its message (EGestion) and leaves the rows written before it; the
// table is made anew by CreationTable. Main thread; one statement at a time per instance.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "booklet/engine/U_Generation.h"

namespace kel {

class TKELDataBase;

class TGenerationED : public TGeneration {
public:
  // NomTableED: the output table ("TMP_ED" for the booklet), made at once.
  explicit TGenerationED(const std::string& NomTableED);
  ~TGenerationED() override;

  TGenerationES* GenerationES() const { return FGenerationES; }
  // Shares (does not own) its period balance.
  void SetGenerationES(TGenerationES* Valeur);

  // Years shown, 1 to 5: the zero test looks at that many periods.
  int32_t FNbAnnees = 5;
  int32_t Langue = 0;
  std::string ContexteTraduction;
  // An account reached by several ranges gets a row each time; false: its first row only.
  bool ComptesEnDouble = true;
  // The labels of the personal-pay accounts hidden ("COMPTE N°" and the code).
  bool FAnonymiser = false;

  const std::string& NomTable() const { return FNomTable; }
  // Drops and creates the output table and its key.
  void CreationTable();

  Currency CalcFonction(const std::string& FctCode) override;
  Currency CalculerFourchette(int32_t Periode, const std::string& De, const std::string& A, bool Negatif,
                              int32_t TypeFourchette) override;
  Currency CalculerRegroupement(int32_t Periode, const std::string& RegCode) override;
  void TrtExecuter() override;

private:
  struct TLigneED {
    bool Detail = false;
    std::string Compte, Intitule, CodeReg;
    std::array<Currency, 5> Montants{}, Budget{};
  };
  void EcrireLigne(const TLigneED& Ligne);
  void EcrireComptes(const std::string& De, const std::string& A, bool Negatif, int32_t Type);
  void EcrireLignesEcritures(const std::string& De, const std::string& A, bool Negatif, int32_t Type);
  bool MontantsNuls(const std::array<Currency, 5>& Montants) const;
  void SupprimerTitresVides();
  void EvaluerFormule(const std::string& RegCode);

  TGenerationES* FGenerationES = nullptr;
  std::array<Currency, 5> Bases{}, BasesBudget{};
  int32_t VreNum = 0;
  int32_t Niveau = 0;
  std::string Niveau1, Niveau2;
  std::set<std::string> FComptesEcrits;
};

// The table of a statement's groupings in Base: the 2025 chart's when NPC and it holds the statement, else
// "ETAT_REGROUPEMENT".
std::string TableRegroupementsEtat(TKELDataBase& Base, const std::string& CodeEtat, bool NPC);
// The detail generation set for the detail statement CodeEtat: its translation context, language 0, an account
// reached by several ranges printed each time, the euro; its groupings «<level>;<base>;<grouping>» read from the
// delivered booklet base (or Base when given) in the statement's order, from the 2025 chart's table when NPC and
// that table holds the statement. The years shown stay the caller's.
void PreparerGenerationEtatDetail(TGenerationED& ED, const std::string& CodeEtat, bool NPC, TKELDataBase* Base = nullptr);

// The repeat index of a statement or grouping code: the integer of the three characters after its first "°";
// 0 when none.
int32_t IndiceRepetition(const std::string& Code);

// The detail file of a statement: Etat is its layout (ETA_VRE; a folder and the extension are ignored, the
// name ends at its first "."), ParAnnee its ETA_MIL, Annee the year of the forms, Repetition its repeat index
// (0: none). The first existing of «<dossier folder>/<name>_<year>.det» (every "#" of the name made
// «°nnn» for a repeated statement) and «<personal booklet folder>/<name>.det»; otherwise the delivered
// template «<statements folder>[/<year>]/<name>.det», whether it exists or not.
std::string CheminFichierDetail(const std::string& Etat, bool ParAnnee, int32_t Annee, int32_t Repetition);

// The label of column Index (1 for the first) of a detail file's structure line: the text between "(" and ")"
// of that column (its message prefix and its buttons left aside).
std::string LibelleColonneDetail(const std::string& Structure, int32_t Index);

}  // namespace kel
