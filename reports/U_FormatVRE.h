// The statement-layout document (".vre"): a 5-byte signature, a 1522-byte header and component records
// back to back, every byte fixed. Numbers are little-endian, Booleans one byte, short strings a length byte
// then the text in the ANSI code page (CP1252) with a zero tail. The header is carried as it was read: only
// the fields the engine uses are read out of it, and nothing here shows or logs the layout's password.
//
// Records are kept as plain values, one body type per kind, read from any accepted version (4 to 13, older
// bodies converted) and always written in version 13. The component classes of the layout engine build
// their records from these bodies and back.
//
// Saving writes the layout beside its path and puts it in place only once whole, so a failed save keeps
// the former layout (and its index) untouched.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "reports/U_MoteurImpression.h"
#include "ui/Couleurs.h"

namespace kel {

constexpr uint8_t VersionFormatVRE = 13;
constexpr size_t TailleSignatureVRE = 5;
constexpr size_t TailleEnteteVRE = 1522;
// Header of versions 0 to 4.
constexpr size_t TailleEnteteVREAncien = 1523;

enum TTypeEnreg : uint8_t {
  teIndefini = 0, teLabel, teShape, teImage, teXLabel, teBande, teRubrique, teRupture, teCalcul, teChart,
  teSysteme, teLabelCourt, teCalculDyna, teDyna, teCommentaire, teLigneDer, teBouton, teOle,
};
enum TTypeAcces : uint8_t { taNormal = 0, taEnreg, taCommentaire };
enum TNiveauTab : uint8_t { ntDispo = 0, ntInter, ntModif };
enum TTypeCalcul : uint8_t { tcAucun = 0, tcSomme, tcDifference };
// The element a style file restyles or supplies.
enum TEltStyle : uint8_t {
  esAucun = 0, esFDP, esTitre, esTitre1, esTitre2, esTitre3, esTitre4, esTitre5, esTexte1, esTexte2, esTexte3,
  esTexte4, esTexte5, esNombre1, esNombre2, esNombre3, esNombre4, esNombre5, esForme1, esForme2, esForme3,
  esForme4, esForme5, esCommentaire,
};

// Size of a kind's body in the current version; 0 for a kind that is never written.
size_t TailleCorpsVRE(TTypeEnreg Type);
// Size of a kind's body in the file version v (4 to 13); 0 for an unknown kind.
size_t TailleCorpsVRE(TTypeEnreg Type, int v);

// ---- Byte buffers ----

// Reads values out of a byte range; reading past its end raises EInOutError.
class LecteurOctets {
public:
  LecteurOctets(const uint8_t* Donnees, size_t Taille) : FDonnees(Donnees), FTaille(Taille) {}
  explicit LecteurOctets(const std::vector<uint8_t>& v) : LecteurOctets(v.data(), v.size()) {}
  size_t Position() const { return FPosition; }
  size_t Reste() const { return FTaille - FPosition; }
  bool Fin() const { return FPosition >= FTaille; }
  uint8_t Octet();
  bool Booleen();
  uint16_t Mot();
  int32_t Entier32();
  TColor Couleur() { return Entier32(); }
  TRectVRE Rect();
  // string[N]: N + 1 bytes; a length byte beyond N takes the N bytes of the field only.
  std::string Chaine(size_t N);
  // A zero-padded text of N bytes, one character per byte, up to the first zero.
  std::string TexteFixe(size_t N);
  const uint8_t* Octets(size_t n);
  void Sauter(size_t n) { Octets(n); }

private:
  const uint8_t* FDonnees;
  size_t FTaille;
  size_t FPosition = 0;
};

// How a text too long for its string[N] is written.
enum TModeChaine : uint8_t {
  mcCouper,          // cut to N characters
  mcStrict,          // more than 255 characters fails the save, then cut to N
};

// Appends values to a byte buffer. A text that cannot be written raises EInOutError.
class EcrivainOctets {
public:
  std::vector<uint8_t>& Donnees() { return FDonnees; }
  void Octet(uint8_t o) { FDonnees.push_back(o); }
  void Booleen(bool b) { Octet(b ? 1 : 0); }
  void Mot(uint16_t m);
  void Entier32(int32_t i);
  void Couleur(TColor c) { Entier32(c); }
  void Rect(const TRectVRE& R);
  void Chaine(size_t N, std::string_view Texte, TModeChaine Mode);
  // N bytes, one CP1252 byte per character, zero-padded; more than N characters or a character CP1252
  // lacks fails.
  void TexteFixe(size_t N, std::string_view Texte);
  void Zeros(size_t n) { FDonnees.insert(FDonnees.end(), n, 0); }

private:
  std::vector<uint8_t> FDonnees;
};

// ---- Header ----

// The 1522 bytes of the header as read or made; the accessors read and write its fields in place.
class TEnregHeader {
public:
  TEnregHeader() { Octets.fill(0); }
  // A new layout's header: "Sans titre", "Auteur inconnu", taEnreg, no password, portrait, grid step 1.
  static TEnregHeader Nouveau();

  std::array<uint8_t, TailleEnteteVRE> Octets;

  TTypeAcces TypeAcces() const { return static_cast<TTypeAcces>(Octets[0]); }
  void DefinirTypeAcces(TTypeAcces t) { Octets[0] = t; }
  bool UtiliserMDP() const { return Octets[1] != 0; }
  std::string NomEtat() const { return LireChaine(2, 64); }
  void DefinirNomEtat(std::string_view s) { EcrireChaine(2, 64, s); }
  std::string Auteur() const { return LireChaine(67, 64); }
  void DefinirAuteur(std::string_view s) { EcrireChaine(67, 64, s); }
  std::string Commentaires() const { return LireChaine(197, 255); }
  std::string Alias() const { return LireChaine(453, 255); }
  void DefinirAlias(std::string_view s) { EcrireChaine(453, 255, s); }
  std::string Table() const { return LireChaine(709, 255); }
  void DefinirTable(std::string_view s) { EcrireChaine(709, 255, s); }
  std::string CheminCom() const { return LireChaine(965, 255); }
  void DefinirCheminCom(std::string_view s) { EcrireChaine(965, 255, s); }
  std::string FichierCom() const { return LireChaine(1221, 255); }
  void DefinirFichierCom(std::string_view s) { EcrireChaine(1221, 255, s); }
  TOrientationImpression Orientation() const { return Octets[1519] ? poLandscape : poPortrait; }
  void DefinirOrientation(TOrientationImpression o) { Octets[1519] = o == poLandscape ? 1 : 0; }
  uint16_t TailleGrille() const { return static_cast<uint16_t>(Octets[1520] | (Octets[1521] << 8)); }
  void DefinirTailleGrille(uint16_t t) { Octets[1520] = t & 0xFF; Octets[1521] = t >> 8; }
  bool operator==(const TEnregHeader&) const = default;

private:
  std::string LireChaine(size_t Pos, size_t N) const;
  void EcrireChaine(size_t Pos, size_t N, std::string_view s);
};

// The version byte, or -1 when fewer than 5 bytes remain or the first 4 are not the signature (3, "VRE").
int LireVersionFichierVRE(LecteurOctets& L);
void EcrireEnteteFichierVRE(EcrivainOctets& E, const TEnregHeader& H);
// The header in the layout of version v, returned in the current layout. A header that ends early raises
// EInOutError, an old grid step that does not fit a Word ERangeError.
TEnregHeader LireEnteteFichierVRE(int v, LecteurOctets& L);

// ---- Record bodies ----

struct TBlocPolice {
  uint8_t Style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
  std::string Nom;
  int32_t Taille = 0;
  TColor Couleur = 0;
  bool operator==(const TBlocPolice&) const = default;
};

struct TBlocLabel {  // kind 1
  TRectVRE Rect;
  std::string Caption;
  bool Transparent = false;
  bool AutoSize = false;
  TColor Color = 0;
  TBlocPolice Police;
  uint8_t Alignement = 0;
  uint8_t AncreStyle = esAucun;
  bool operator==(const TBlocLabel&) const = default;
};

struct TBlocChamp {  // kinds 10 and 13
  TBlocLabel Label;
  std::string Code;
  uint8_t TypeChamp = 0;
  std::string FormatPerso;
  uint8_t NiveauTab = ntDispo;
  bool operator==(const TBlocChamp&) const = default;
};

struct TBlocForme {  // kinds 2 and 15
  TRectVRE Rect;
  uint8_t Brosse = 0;
  int32_t Contour = 0;
  TColor CouleurFond = 0;
  uint8_t Forme = 0;
  TColor CouleurCrayon = 0;
  uint8_t AncreStyle = esAucun;
  bool operator==(const TBlocForme&) const = default;
};

struct TBlocBande {  // kind 5
  TRectVRE Rect;
  TColor Couleur = 0;
  uint8_t TypeBande = 0;
  int32_t CodeEnreg = 0;
  std::string Nom;  // cut to 64 characters when written
  bool operator==(const TBlocBande&) const = default;
};

struct TCorpsImage {  // kind 3
  TRectVRE Rect;
  std::string Fichier;
  uint8_t AncreStyle = esAucun;
  bool Transparence = false;
  bool operator==(const TCorpsImage&) const = default;
};

struct TCorpsXLabel {  // kind 4: the label block up to its font, then the angle
  TBlocLabel Label;  // its Alignement is not stored
  int32_t Angle = 0;
  uint8_t AncreStyle = esAucun;
  bool operator==(const TCorpsXLabel&) const = default;
};

struct TCorpsRubrique {  // kind 6
  TBlocChamp Champ;
  uint8_t TailleChamp = 0;
  bool operator==(const TCorpsRubrique&) const = default;
};

struct TCorpsRupture {  // kind 7
  TBlocBande Bande;
  bool NouvellePage = false;
  bool Lecture = false;
  std::string Champ;  // cut to 128 characters when written
  bool operator==(const TCorpsRupture&) const = default;
};

struct TCorpsCalcul {  // kind 8
  TBlocChamp Champ;
  uint8_t TypeCalcul = tcAucun;
  std::string Regle;  // at most 512 characters of CP1252
  bool operator==(const TCorpsCalcul&) const = default;
};

constexpr size_t TailleBufferChart = 4096;

struct TCorpsChart {  // kind 9
  TRectVRE Rect;
  int32_t Pourcentage3D = 0;
  TColor CouleurVolet = 0;
  TColor CouleurFond = 0;
  std::string Titre;
  uint8_t AncreStyle = esAucun;
  bool Legende = false;
  std::string Buffer;  // series definitions, at most 4096 bytes of CP1252
  bool operator==(const TCorpsChart&) const = default;
};

struct TCorpsLabelCourt {  // kind 11
  TBlocLabel Label;  // its caption is cut to 64 characters when written
  bool operator==(const TCorpsLabelCourt&) const = default;
};

struct TCorpsCalculDyna {  // kind 12
  TCorpsCalcul Calcul;
  std::string ChampDeFusion;
  bool operator==(const TCorpsCalculDyna&) const = default;
};

struct TCorpsCommentaire {  // kind 14
  TBlocForme Forme;
  TBlocPolice Police;
  std::string Chemin;
  std::string Fichier;
  uint8_t Alignement = 0;
  bool operator==(const TCorpsCommentaire&) const = default;
};

struct TCorpsBouton {  // kind 16
  TRectVRE Rect;
  std::string Libelle;  // cut to 64 characters when written
  std::string Instructions;
  uint8_t AncreStyle = esAucun;
  bool operator==(const TCorpsBouton&) const = default;
};

struct TCorpsOle {  // kind 17
  TRectVRE Rect;
  std::string Fichier;
  uint8_t AncreStyle = esAucun;
  bool AutoSize = false;
  bool operator==(const TCorpsOle&) const = default;
};

using TCorpsVRE = std::variant<TBlocLabel, TBlocForme, TCorpsImage, TCorpsXLabel, TBlocBande, TCorpsRubrique,
                               TCorpsRupture, TCorpsCalcul, TCorpsChart, TBlocChamp, TCorpsLabelCourt,
                               TCorpsCalculDyna, TCorpsCommentaire, TCorpsBouton, TCorpsOle>;

// One component record. The body's type must be the one of its kind (kinds 2 and 15 share TBlocForme,
// kinds 10 and 13 TBlocChamp).
struct TEnregVRE {
  TTypeEnreg Type = teIndefini;
  TCorpsVRE Corps;
  // False for a component whose class writes no index line although its kind has one (a plain dynamic
  // field writes kind 13 as the dynamic field does).
  bool Indexable = true;
  bool operator==(const TEnregVRE&) const = default;

  // The rectangle of any kind.
  TRectVRE& Rect();
  const TRectVRE& Rect() const { return const_cast<TEnregVRE*>(this)->Rect(); }
  // The field block of kinds 6, 8, 10, 12 and 13; null for the others.
  TBlocChamp* Champ();
  const TBlocChamp* Champ() const { return const_cast<TEnregVRE*>(this)->Champ(); }
};

// An empty body of a kind's type.
TCorpsVRE CorpsVide(TTypeEnreg Type);
// Writes the kind byte and the body. A body of the wrong type for its kind raises EInOutError, as does a
// text that cannot be written (over 255 characters where the field refuses it, a formula over 512
// characters or with a character CP1252 lacks, a chart buffer over 4096 bytes).
void EcrireEnregVRE(EcrivainOctets& E, const TEnregVRE& R);
// Reads the body of a kind from a file of version v (the kind byte already read), converts an older body and
// renumbers the field type. A version outside 4..13 or a refused field type raises EMoteurImpression
// (ceMauvaisFormat); an unknown kind raises EMoteurImpression (ceFichierEndommage); a short body EInOutError.
TEnregVRE LireEnregVRE(TTypeEnreg Type, int v, LecteurOctets& L);
// The field type of a file of version v in the current numbering; ceMauvaisFormat when refused.
uint8_t ConvertirTypeChamp(uint8_t TypeChamp, int v);

// ---- Whole documents ----

struct TDocumentVRE {
  int Version = VersionFormatVRE;
  TEnregHeader Header = TEnregHeader::Nouveau();
  std::vector<TEnregVRE> Enregistrements;
};

// The document in a byte range: a bad signature raises ceMauvaisFormat, a failing record ceFichierEndommage
// (Nom in the message); a component under 5 units wide or high is widened or heightened to 5.
TDocumentVRE LireDocumentVRE(const std::vector<uint8_t>& Octets, const std::string& Nom);
// The file (not a zip archive; the loader recognises those): ceOuvertureImpossible when it cannot be read.
TDocumentVRE LireFichierVRE(const std::string& Chemin);
// The bytes of a document, in version 13 whatever version it was read in.
std::vector<uint8_t> EcrireDocumentVRE(const TEnregHeader& Header, const std::vector<TEnregVRE>& Enregistrements);

// The line of the field index for a record; empty when its kind or class has none.
std::string LigneIndexVRE(const TEnregVRE& R);
// The index file's path: the layout's path with the extension ".idx".
std::string CheminIndexVRE(const std::string& Chemin);

struct TOptionsSauvegardeVRE {
  bool Compresser = false;  // the file is a zip archive holding the layout under its own name
  bool Indexer = false;     // write the ".idx" when the layout has exactly one band
};

// Saves a layout whose records are in file coordinates and in save order. Any failure while writing raises
// EMoteurImpression (ceEcritureImpossible, Chemin), a failed archive ceCompressionImpossible; in both cases
// the former file at Chemin and its index are left as they were.
void EnregistrerFichierVRE(const std::string& Chemin, const TEnregHeader& Header,
                           const std::vector<TEnregVRE>& Enregistrements, const TOptionsSauvegardeVRE& Options);

// The page-file printer: every printed page becomes a layout document of its own, "<Nom>.vre<N>", with the
// same header. File failures raise the platform's input/output errors unchanged.
class TIVFImprimante {
public:
  TIVFImprimante() = default;
  ~TIVFImprimante();
  TIVFImprimante(const TIVFImprimante&) = delete;
  TIVFImprimante& operator=(const TIVFImprimante&) = delete;

  int32_t NbPages = -1;
  std::string NomFichier;
  TEnregHeader Header;

  void DebutDocument(const std::string& Nom, const TEnregHeader& H);
  void NouvellePage();
  void Imprimer(const TEnregVRE& Composant);
  void FinDocument();
  static std::string NomFichierPage(const std::string& Nom, int32_t Page) { return Nom + ".vre" + std::to_string(Page); }

private:
  void OuvrirPage();
  void FermerPage();
  int FFichier = -1;
};

// The program's page-file printer.
TIVFImprimante& ImprimanteIVFGlobale();

}  // namespace kel
