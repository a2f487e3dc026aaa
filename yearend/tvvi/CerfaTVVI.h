// The cells of the form 2746 in TVVI_CERFA, without windows: one cell written, the lines of sections II
// (buildings), III (partners) and IV (interposed entities) eleven to a page with the rest of the last page
// blanked, the year totals, and the merge keys of a layout page turned into the cell codes of that page.
// Main thread, dossier open.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

constexpr int LignesParPageTVVI = 11;

// Sets both value columns of the cell, the row appended when missing.
void EcrireCelluleTVVI(const std::string& Code, const std::string& Texte, Currency Valeur);

// The code of a line cell: year, section, page on three digits, "_", section, line on two digits, suffix.
std::string CodeLigneTVVI(int Annee, const char* Section, int Page, int Ligne, const std::string& Suffixe);

// The sections written for the year; each returns its page count (1 without row).
int RemplirImmeublesTVVI(int Annee);
int RemplirAssociesTVVI(int Annee);
int RemplirEntitesTVVI(int Annee);

// The identification of the dossier (its commons row); the representative's cells of page I written empty
// only for a year not generated yet (Nouvelle).
void RemplirIdentificationTVVI(int Annee, bool Nouvelle);

// "Génération" without its preview: a regeneration clears the year first (EffacerDeclarationTVVI); then the
// year's mark and identification, with the commitment only "_ID_CGI" = "X", without it the three sections and
// their page counts and, for a new year or one without "_TOT_NBPEJD", the empty cells of page V; the declaration
// row dated 15 May with the commitment. The page counts of sections II, III and IV (1 each with the commitment).
struct TPagesTVVI {
  int Immeubles = 1, Associes = 1, Entites = 1;
};
TPagesTVVI GenererDeclarationTVVI(int Annee, bool Engagement);
// The page counts stored by the last generation (1 for a count missing).
TPagesTVVI PagesDeclarationTVVI(int Annee);

// The label of a title or legal-form code ("" when unknown), of a nature code ("Autre qualification").
std::string LibelleTitreTVVI(const std::string& Code, bool Morale);
std::string LibelleNatureTVVI(const std::string& NatureB, const std::string& Code);

// The page within its section of the layout document of index Document ("2746 I" is 0).
int PageSectionTVVI(int Document, int PagesImmeubles, int PagesAssocies, int PagesEntites);
// A merge key of a page: "#_IM01_REF" on page 2 is "2024IM002_IM01_REF", "#_IMTOT" is "2024_IMTOT"; a key not
// beginning with "#" is kept.
std::string CleRubriqueTVVI(const std::string& Cle, int Annee, int Page);

}  // namespace kel
