// A print of rows under column titles, laid out as a banded report without Qt: the three header frames of the
// report-edition base (firm, dossier, edition date and time) when the edition names the firm or the dossier,
// the title and the header lines under them, the column titles (with titles over groups of columns), the rows
// (in groups under headings, each group from a new page, when the edition groups them), the totals after the
// last row, full-width notes, and the page number at the foot. The account-control print
// of the validation, the reconciliation prints of the year-end assistants and the review of the web work fill
// it; a program with windows shows it through its form (reports/ui/U_EditionTableau.h), a batch program can
// write its pages through the report engine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_QuickRep.h"

namespace kel {

struct TEditionTableau {
  struct TColonne {
    std::string Titre;
    double Largeur = 20;  // mm
    bool Montant = false;
  };
  struct TGroupeColonnes {
    std::string Titre;
    size_t Premiere = 0, Nombre = 1;
  };
  std::string Titre;
  // The print job's name, when it is not the title.
  std::string TitreRapport;
  bool Paysage = false;
  // The framed header: the firm (left frame) and the dossier (middle frame); no frames when both are empty.
  std::string Cabinet, Dossier;
  std::vector<std::string> EnTetes;
  std::vector<TColonne> Colonnes;
  std::vector<TGroupeColonnes> Groupes;
  std::vector<std::vector<std::string>> Lignes;
  // Rows in groups: a group from its first row (an index of Lignes, in increasing order) to the next group's,
  // under its heading (cells in the columns, bold), from a new page but for the first one printed. Rows before
  // the first group have no heading.
  struct TGroupeLignes {
    std::vector<std::string> EnTete;
    size_t Premiere = 0;
  };
  std::vector<TGroupeLignes> GroupesLignes;
  // When not empty, groups follow one another on the page instead (unless SuiteGroupeNouvellePage), and a group's
  // heading prints again at the top of each page it goes on to, the cell of column ColonneSuiteGroupe followed by a
  // blank and this text ("(Suite)").
  std::string SuiteGroupe;
  size_t ColonneSuiteGroupe = 0;
  bool SuiteGroupeNouvellePage = false;
  // Rows (indices of Lignes) whose cells run over the empty cells after them, wrapped: a comment under its columns.
  std::vector<size_t> LignesEtendues;
  std::vector<std::string> Totaux;  // none when empty
  std::vector<std::string> Notes;
  // Left of the page number at the foot of every page.
  std::string Pied;
  // The date, "- " and the time of the print between Pied and the page number (every table print has them;
  // they print empty when the edition-date setting says so).
  bool PiedDateHeure = true;
  // A row with a green line above it (the ledger's first month after the revision date); -1: none.
  int LigneMarquee = -1;
};
// The date and time labels of the print (header frame and footer) print empty when this answers false: the
// edition-date setting of the dossier, or of the firm (the report-edition base puts its own reading of it).
std::function<bool()>& DateEditionTableauAffichee();
std::unique_ptr<TQuickRep> CreerEditionTableau(TEditionTableau Edition);
// The page number ("Page - " and the number) right-aligned in the 40 mm that end at Droite (mm) of the band.
TQRSysData& AjouterNumeroPage(TQRCustomBand& Bande, double Droite);

}  // namespace kel
