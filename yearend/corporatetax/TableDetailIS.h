// The grouping detail table behind a box of the corporate-tax forms: a table of the temporary database that
// the booklet detail generator fills with the accounts and sub-totals of one or more groupings, widened with
// the columns of the entered lines (MT_SAISIE, IS_CODE_EC, IS_REF, IS_TX_XA, and LIBELLE_IS: a line's label at the
// width of IS_LIB, which the generator's INTITULE is too narrow for; LibelleDetail reads it) and indexed on COMPTE
// (SecondKey). The stored lines of IMPOT_SOCIETE are merged into it: a line naming an account of the table
// overrides that account's line, any other becomes an entered line (empty COMPTE) numbered after the last
// line by steps of 1000. A line's amount is MT_SAISIE when it holds one, else its computed N.
//
// NomTable is always the calling code's own name (never a user's); values reach SQL as literals. Main thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TField;
class TGenerationES;

// Builds NomTable for the groupings Codes (accounts given once) with the grouping engine GenES; the generator's
// failure (EGestion) passes on.
void GenererTableRegroupements(const std::string& NomTable, const std::vector<std::string>& Codes, TGenerationES& GenES);
void GenererTableRegroupement(const std::string& NomTable, const std::string& Code, TGenerationES& GenES);

// Merges the lines of IMPOT_SOCIETE of form Etat whose box lies from RefDe to RefA (text order, both included).
void ChargerLignesImpotSocieteIntervalle(const std::string& RefDe, const std::string& RefA, const std::string& Etat,
                                         const std::string& NomTable);
void ChargerLignesImpotSociete(const std::string& Ref, const std::string& Etat, const std::string& NomTable);

// One line per grouping of Codes after the last line (VRE_NUM + 1000 per position), COMPTE the code (from its
// fifth character, 13 characters, for a code of 14 characters or more), INTITULE its label, the grouping's
// extra-accounting value at the revision month (none for "BIC_2058A_XG" and "BIC_2058A_WQ") as its entered
// amount, or as its computed one for the groupings the forms compute (see the source); IS_REF := Ref.
void AjouterLignesRegroupements(const std::string& NomTable, const std::vector<std::string>& Codes,
                                const std::string& Ref);

// The label of a line of the table read with its INTITULE and LIBELLE_IS: the latter when it holds one.
std::string LibelleDetail(const TField& Intitule, const TField& LibelleIS);

// The largest line number, 0 for an empty table.
int32_t DernierNumeroDetail(const std::string& NomTable);
// The sum of the computed column N, 0 for an empty table.
Currency TotalCalculeDetail(const std::string& NomTable);
// The sum of the lines' amounts (MT_SAISIE when it holds one, else N); MontantNonRenseigne for an empty table.
Currency TotalSaisiDetail(const std::string& NomTable);
// Whether any line has a non-empty COMPTE (the account column is then shown).
bool DetailAvecComptes(const std::string& NomTable);

// Rebuilds the detail of box Ref in NomTable (grouping Code, or the list Codes when Code is empty) and returns
// its total as the box's screens check it: lines of boxes "316" and "WQ" without the sub-totals; the computed
// amount of grouping CodeWQ from TMP_REGROUP_IS for box "WQ"; for "XG" a line on a 477 account counts its N-1.
Currency TotalRecalculeLigneIS(const std::string& NomTable, const std::string& Code, const std::string& Ref,
                               const std::string& CodeWQ, const std::vector<std::string>& Codes, TGenerationES& GenES,
                               const std::string& Etat);

// Deletes the line numbered VreNum when it is an entered line (empty COMPTE); false, nothing deleted, for a
// line with an account or a missing line.
bool SupprimerLigneDetailSaisie(const std::string& NomTable, int32_t VreNum);

}  // namespace kel
