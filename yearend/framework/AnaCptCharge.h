// The analysis of the charge accounts the tax assistants share: the entry lines of an assistant's charge roots,
// each ticked in one of the columns "N-1", "N" or "N+1", the ticks kept per assistant reference in
// ORI_ANA_CPT_CHG (DB_D_REVISION) from one run to the next, the lines of the last rebuild in TMP_ORI (DB_TEMP), and
// the total of a column the assistants compare with their own figures. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The columns N and N+1 instead of N-1 and N: the five contribution assistants with a revision date after the
// exercise end.
bool AffichageNP1AnaCptCharge(const std::string& RefORI);

// Titles, dates and flags of the three columns, and the grid's titles of columns N-1, N and N+1 (empty: left
// as they are).
struct TColonnesAnaCptCharge {
  std::string TitreN_1, TitreN, TitreNp1, DateN_1, DateN, DateNp1;
  bool Gris = true, GrisNp1 = true, CSS_N = true, AffColN_1 = false;
  std::string Grille[3];
};
TColonnesAnaCptCharge RenvoitDatesColonnes(const std::string& RefORI);

// One line of TMP_ORI.
struct TLigneAnaCptCharge {
  int32_t LeCode = 0;
  std::string Compte;
  TDateTime Date = 0;
  std::string Piece, Libelle;
  double Debit = 0, Credit = 0;
  std::string CodeORI;
  bool N_1 = false, N = false, NP1 = false;
  std::string AutreInfo;
};

// Column of a tick: 0 "N-1", 1 "N", 2 "N+1".
enum TColonneAnaCptCharge : uint8_t { cacN_1 = 0, cacN = 1, cacNP1 = 2 };
// Toggles the tick of Colonne and clears the two others; with CodeEta the other information becomes it while a
// tick remains, empty otherwise.
void CocherLigneAnaCptCharge(TLigneAnaCptCharge& Ligne, TColonneAnaCptCharge Colonne, const std::string& CodeEta);

// Rebuilds TMP_ORI with the lines of the roots (separated by ";") up to the revision date (in the N+1 layout:
// from the day after the exercise end, simulations left out), the assistant's own entries never; each line once.
// ORI_ANA_CPT_CHG gets a row for each new line, its ticks coming back for the others, and loses the rows of the
// layout whose line is gone (those of the other layout are kept).
void MAJEntrerTable(const std::string& RefORI, const std::string& ListeRacines);
// The lines of TMP_ORI by account, then date; empty without a rebuild in the process.
std::vector<TLigneAnaCptCharge> LireLignesAnaCptCharge();
// Writes the ticks and the other information of the line into TMP_ORI.
void EcrireLigneAnaCptCharge(const TLigneAnaCptCharge& Ligne);
// Copies the ticks of TMP_ORI into the rows of ORI_ANA_CPT_CHG of RefORI.
void EnregistrerCochesAnaCptCharge(const std::string& RefORI);

// Debit minus credit, as the books hold them now, of the lines of RefORI ticked in Colonne ("TMP_N_1", "TMP_N",
// "TMP_NP1"), restricted to the other information AutreInfo and the roots Racines (";") when given; lines gone
// from the books are skipped. When TMP_ORI holds no line of RefORI (no rebuild for it in this process), the ticks
// kept in ORI_ANA_CPT_CHG for the current layout count, under the same restrictions.
Currency CalculerTotalTmpORI(const std::string& RefORI, const std::string& Colonne, const std::string& AutreInfo,
                             const std::string& Racines);

}  // namespace kel
