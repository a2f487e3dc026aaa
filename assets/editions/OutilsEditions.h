// What the editions' reports share: a label looked up by code in a table of the fixed-asset data module, the page
// header's dossier and currency lines, and the landscape page footer with the firm's name, the date, the time and
// the page number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/memtable/MemTable.h"
#include "reports/ICanevas.h"

namespace kel {

class TKELQuery;
class TQuickRep;
class TQRCustomBand;
class TQRExpr;
class TQRGroup;

// Resultat of the row of T whose Cle is Code; empty when T is closed or holds no such row.
inline std::string ChercherLibelleEdition(TMemTable& T, const std::string& Cle, const std::string& Code,
                                          const std::string& Resultat) {
  if (!T.Active()) return {};
  const Variant v = T.Lookup(Cle, {Variant(Code)}, Resultat);
  return v.EstNull() || v.EstNonAssigne() ? std::string() : v.Lire<std::string>();
}

// The label of the asset account Code for a heading that prints its number: empty when the chart gives it none
// of its own (no row, or the "Compte n°" and the number an account made by an import is labelled with), so
// that the number is not printed twice.
std::string LibelleCompteImmoEdition(const std::string& Code);

// The page header's dossier line: " <folder> - <dossier's name>".
std::string LibelleDossierEdition();
// "Exprimé en " and the dossier's currency; empty when the dossier is set as not expressed in euros.
std::string LibelleMonnaieEdition();

// An expression of a band at X, Y (millimetres), L wide, in the font size Taille.
TQRExpr& ExprEdition(TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, double Taille,
                     std::function<std::string()> F, TAlignementTexte A, uint8_t Style);

// The page header's common lines in Taille points: the dossier at the top left, the title Titre centred across
// 190 mm, 5 mm down, in bold 12 points, and the currency at the right, 13 mm down.
void EnteteDossierEdition(TQRCustomBand& E, const std::string& Titre, double Taille);

// The footer band Nom of a report Largeur millimetres wide (landscape by default): the firm's name, the print
// date, "- " and the time, "Page - " and the number at the right edge.
void AjouterPiedPageEdition(TQuickRep& Rapport, const std::string& Nom, double TaillePolice, double Largeur = 277);

// A portrait report Nom titled Titre, in Arial Taille, not printed when empty, whose records are Nombre() lines:
// each record moves Ligne on by one, from the -1 the caller sets before the print.
void PreparerRapportLignesEdition(TQuickRep& Rapport, const std::string& Nom, const std::string& Titre, double Taille,
                                  int& Ligne, std::function<size_t()> Nombre);

// The date D as the parameters <Nom>A, <Nom>M and <Nom>J of Q (year, month, day), which a query's DATESERIAL reads.
void ParametrerDateEdition(TKELQuery& Q, const std::string& Nom, TDateTime D);

// A landscape report Nom titled Titre, in Arial Taille, over the records of Table.
void PreparerRapportPaysageEdition(TQuickRep& Rapport, const std::string& Nom, const std::string& Titre, double Taille,
                                   TMemTable& Table);

// Where a print grouped by account stands: the account of the open group and the heading printed for it.
struct TGroupeCompteEdition {
  std::string Compte, Entete;
  bool Ouvert = false;
};

// The group header band "QRGroupCompte" of a print by account, 5 mm high, over the field Champ of T: reprinted on
// each page, headed "Compte n° <account> <label>" in bold, with "  (Suite)" where a page goes on with the same
// account. Nouveau is called with the account each time a group begins.
TQRGroup& AjouterGroupeCompteEdition(TQuickRep& Rapport, TMemTable& T, const std::string& Champ, double TaillePolice,
                                     TGroupeCompteEdition& G, std::function<void(const std::string&)> Nouveau);

}  // namespace kel
