// What a cell of the revision balance grid shows, as a function of the line and of the visa and marker lists,
// without painting: the background, the text or amount, the mark (theme icon or the window's own image), the
// boldness and colour. The window paints what this gives. Also the cutting of a multi-line text into the
// lines that fit a rectangle, for the revision guide grid.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "revision/workspace/RequeteBalance.h"
#include "revision/workspace/VisasBalance.h"

namespace kel {

// The kind of a grid column.
enum TColonneDessin : uint8_t {
  cdCyc, cdCompte, cdLibelle, cdNt, cdNtMoins, cdRv, cdCollab, cdSuperv, cdGED, cdMontant, cdPourcentage, cdAutre
};

// The marker lists of the working exercise (N+1 uses the N+1 lists where there are some).
struct TMarqueursComptes {
  std::set<std::string> Suspens, Nota, Calcul, NoteNM1, NoteTiers, NoteClient, DocNetNp1, DocNmx;
  std::set<std::string> SuspensN, NotaN, CalculN;  // the N lists, read by "Nt-" in N+1
};

struct TContexteDessin {
  std::string Suffixe;  // "" N, "_NP1" N+1
  bool NoteCptDispo = false, NoteCptCltFinalDispo = false;
  const TListesVisas* Visas = nullptr;
  const TMarqueursComptes* Marqueurs = nullptr;
  std::set<std::string> TotauxReplies;
};

// The line and the cell's value.
struct TLigneDessin {
  TTypeLigneBalance Type = tlbCompte;
  TVisaLigne Visa;         // CptCode, loaded visas
  std::string Lib, Classe;
  bool Creance = false;
  bool Selectionnee = false;
  int32_t NumeroEnreg = 1;
  bool ColonneJaune = false;  // the column takes "JAUNE_VR" (visa columns in N+1)
  std::string Texte;          // the field's text
  std::optional<Currency> Montant;
  bool ChampLie = true;       // the column is bound to a field
};

enum TFondCellule : uint8_t { fcNormal, fcSelection, fcAlternatif, fcJauneFonceLigne, fcGrisSousCol, fcGrisCol };
enum TMarqueCellule : uint8_t { mcAucune, mcIcone306, mcIcone304, mcIcone379, mcImage1, mcImage4 };

struct TCelluleBalance {
  TFondCellule Fond = fcNormal;
  std::string Texte;
  bool Gras = false, Centre = false;
  bool EnMontant = false;         // Texte is an amount in the dossier's format, right-aligned
  int32_t Couleur = -1;           // -1: the column's font colour; 255 red; 0x8000 green
  int32_t DecalageGauche = 0;     // the text's rectangle starts that far to the left of the cell
  TMarqueCellule Marque = mcAucune;
  bool CentreMarque = false;
};

// The amount text of the dossier's format, empty for zero unless ZeroAffiche.
std::string TexteMontantBalance(Currency Montant, bool ZeroAffiche);

TCelluleBalance DessinerCelluleBalance(TColonneDessin Colonne, const TLigneDessin& Ligne, const TContexteDessin& C);

// The lines of Texte (CR LF or "§" start a paragraph) that fit a rectangle of Largeur x Hauteur with lines of
// HauteurLigne, each line the longest beginning narrower than Largeur (cut after its last blank when it has
// one); the height they use in Hauteur.
struct TTexteMultiligne {
  std::vector<std::string> Lignes;  // an empty paragraph is an empty line
  int32_t Hauteur = 0;
};
TTexteMultiligne DecouperTexteMultiligne(const std::string& Texte, int32_t Largeur, int32_t Hauteur, int32_t HauteurLigne,
                                         const std::function<int32_t(const std::string&)>& LargeurTexte);

}  // namespace kel
