// The groupings a statement uses and the statement documents' files: the groupings of a statement read from
// the booklet bases, from the fields of its layout and from the workbooks it links to (the spreadsheet
// application driven through the link add-in's macros "Ouvrir" and "RechercheRegroupement"), the newest
// year folder of a statement document, and the opening of a document in the statement editor program.
//
// The statement documents live under the configuration's statements folder, one sub-folder per year
// ("<RepEtat>/<year>/<name>.vre"). The editor starts from an argument list, this program's own arguments
// passed on without the collaborator's identity switches, which travel enciphered in "-CONNEXION=".
// Main thread only.
#pragma once

#include <string>

#include "foundation/KELTypes.h"
#include "reports/ApplicationExcel.h"

namespace kel {

// "KELLiaison_Excel.xlam": the link add-in of the programs folder.
std::string NomMacroComplementaireExcel();

// Adds to Liste the groupings of the statement CodeEtat from the delivered booklet base (Standard) or the
// firm's own: each grouping code, followed by its base grouping when it has one, once per distinct pair.
// With NPC the new chart's table is read when it holds the statement, else the usual one. The bases are
// opened first when they are not.
void ListeRegroupementsEtat(const std::string& CodeEtat, TStringList& Liste, bool Standard, bool NPC);

// Adds to Liste the groupings the workbook Fichier uses, as the link add-in answers them; nothing without an
// application. The first workbook of a run (Initialise false) reconnects the application, installs the
// add-in and hands "Ouvrir" the firm, dossier, collaborator, password, Parametre and the company-access and
// firm-client server values; Initialise is then true. The workbook is closed unsaved. Failures of the
// application pass on.
void OuvrirLiaisonExcel(const std::string& Fichier, TStringList& Liste, IApplicationExcel* Excel,
                        const std::string& Parametre, bool& Initialise);

// Adds to Liste the groupings of the statement layout Document: those of its linked workbooks, from the last
// link to the first, then its field codes, each without what precedes its first ";" and with every "#" made
// "°" and Numero on three digits; for each field code, Detail (when given) receives the code, ";", Texte2,
// ";" and Texte1.
void LancerLiaisonExcelRegroupements(const std::string& Document, TStringList& Liste, int Numero,
                                     const std::string& Texte1, const std::string& Texte2, TStringList* Detail,
                                     bool& Initialise, IApplicationExcel* Excel);

// REG_STAT of the grouping, or RegCode itself when it is empty; EGestion "Regroupement "<code>" inexistant !"
// when no booklet base holds the grouping.
std::string CodeStatRegroupement(const std::string& RegCode);

// The year folder holding the newest version of the statement document Nom: next year's, this year's or last
// year's, the first whose folder holds it; when none does, the year before the newest of these folders that
// exists (this year when only next year's exists, two years back when none exists).
int MillesimeEtats(const std::string& Nom);

// Opens the statement document Fichier (looked for in the firm's statements sub-folder, then SousDossier,
// else the statements folder itself) in the statement editor, without waiting. A workbook only gets the
// warning that the spreadsheet application edits it. A missing editor is the starter's EKELExecuter.
void OuvrirDocumentExcel(const std::string& Fichier, const std::string& SousDossier);

}  // namespace kel
