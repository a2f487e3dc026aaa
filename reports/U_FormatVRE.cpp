/*
 * Converts report layouts between TEnregVRE records and their byte form, and stores them on disk.
 * A file holds a signature with a version byte, a fixed-size header, then records made of a type
 * byte and a body whose size depends on type and version. Records of version 4 and later are read
 * and brought to the current structures, while writing produces the current version alone. Each
 * block's reader and writer must keep the same field order. EnregistrerFichierVRE builds the bytes
 * in memory, writes them beside the target and renames, whereas TIVFImprimante streams records
 * into one file per page, from DebutDocument to FinDocument.
 */
#include "reports/U_FormatVRE.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELZip.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// The version byte follows these four in the file, so LireVersionFichierVRE compares four bytes
// and takes the fifth as its result.
constexpr uint8_t SignatureVRE[4] = {3, 'V', 'R', 'E'};

// Being noreturn, it lets callers such as CorpsDe use a value after the check without a second
// branch.
[[noreturn]] void EchecEcriture(const std::string& Quoi) { throw EInOutError(Quoi); }

// Sizes of the shared blocks and of the older bodies.
constexpr size_t TaillePolice = 42;
// The sum is 16 for the rectangle, 256 for the caption with its length byte, 2 booleans, 4 for the
// colour, 42 for the font, then the alignment and anchor bytes. EcrireEnregVRE compares such
// totals with the bytes really produced, so a field added to a block needs its constant changed
// too.
constexpr size_t TailleLabel = 322;
constexpr size_t TailleChamp = 486;
// 486 less the 33 bytes of FormatPerso, which are its length byte and 32 characters.
constexpr size_t TailleChampAncien = 453;
constexpr size_t TailleForme = 31;
constexpr size_t TailleBande = 90;
// 90 less the 65 bytes of the band's name and its length byte.
constexpr size_t TailleBandeAncienne = 25;
// The rule has no length byte: it goes through TexteFixe, padded with zeros to this size.
constexpr size_t TailleRegle = 512;

// ---- Shared blocks ----

void EcrirePolice(EcrivainOctets& E, const TBlocPolice& P) {
  E.Octet(P.Style);
  E.Chaine(32, P.Nom, mcCouper);
  E.Entier32(P.Taille);
  E.Couleur(P.Couleur);
}
TBlocPolice LirePolice(LecteurOctets& L) {
  TBlocPolice P;
  P.Style = L.Octet();
  P.Nom = L.Chaine(32);
  P.Taille = L.Entier32();
  P.Couleur = L.Couleur();
  return P;
}

// The label block up to its font (320 bytes), shared with the rotated label.
void EcrireDebutLabel(EcrivainOctets& E, const TBlocLabel& B) {
  E.Rect(B.Rect);
  E.Chaine(255, B.Caption, mcStrict);
  E.Booleen(B.Transparent);
  E.Booleen(B.AutoSize);
  E.Couleur(B.Color);
  EcrirePolice(E, B.Police);
}
void LireDebutLabel(LecteurOctets& L, TBlocLabel& B) {
  B.Rect = L.Rect();
  B.Caption = L.Chaine(255);
  B.Transparent = L.Booleen();
  B.AutoSize = L.Booleen();
  B.Color = L.Couleur();
  B.Police = LirePolice(L);
}
void EcrireLabel(EcrivainOctets& E, const TBlocLabel& B) {
  EcrireDebutLabel(E, B);
  // These two bytes stay out of EcrireDebutLabel because the rotated label has no alignment and
  // puts its angle before the anchor.
  E.Octet(B.Alignement);
  E.Octet(B.AncreStyle);
}
TBlocLabel LireLabel(LecteurOctets& L) {
  TBlocLabel B;
  LireDebutLabel(L, B);
  B.Alignement = L.Octet();
  B.AncreStyle = L.Octet();
  return B;
}

void EcrireChamp(EcrivainOctets& E, const TBlocChamp& B) {
  EcrireLabel(E, B.Label);
  E.Chaine(128, B.Code, mcCouper);
  E.Octet(B.TypeChamp);
  E.Chaine(32, B.FormatPerso, mcCouper);
  E.Octet(B.NiveauTab);
}
// The field block of version v: 453 bytes without the custom mask up to version 9.
TBlocChamp LireChamp(LecteurOctets& L, int v) {
  TBlocChamp B;
  B.Label = LireLabel(L);
  B.Code = L.Chaine(128);
  B.TypeChamp = L.Octet();
  // For an older body FormatPerso keeps its default, and NiveauTab is the byte right after
  // TypeChamp. Reading the mask regardless would take 33 bytes belonging to what follows.
  if (v >= 10) B.FormatPerso = L.Chaine(32);
  B.NiveauTab = L.Octet();
  return B;
}

void EcrireForme(EcrivainOctets& E, const TBlocForme& B) {
  E.Rect(B.Rect);
  E.Octet(B.Brosse);
  E.Entier32(B.Contour);
  E.Couleur(B.CouleurFond);
  E.Octet(B.Forme);
  E.Couleur(B.CouleurCrayon);
  E.Octet(B.AncreStyle);
}
TBlocForme LireForme(LecteurOctets& L) {
  TBlocForme B;
  B.Rect = L.Rect();
  B.Brosse = L.Octet();
  B.Contour = L.Entier32();
  B.CouleurFond = L.Couleur();
  B.Forme = L.Octet();
  B.CouleurCrayon = L.Couleur();
  B.AncreStyle = L.Octet();
  return B;
}

void EcrireBande(EcrivainOctets& E, const TBlocBande& B) {
  E.Rect(B.Rect);
  E.Couleur(B.Couleur);
  E.Octet(B.TypeBande);
  E.Entier32(B.CodeEnreg);
  E.Chaine(64, B.Nom, mcStrict);
}
// The band block of version v: no name up to version 12.
TBlocBande LireBande(LecteurOctets& L, int v) {
  TBlocBande B;
  B.Rect = L.Rect();
  B.Couleur = L.Couleur();
  B.TypeBande = L.Octet();
  B.CodeEnreg = L.Entier32();
  if (v >= 13) B.Nom = L.Chaine(64);
  return B;
}

void EcrireCalcul(EcrivainOctets& E, const TCorpsCalcul& C) {
  EcrireChamp(E, C.Champ);
  E.Octet(C.TypeCalcul);
  E.TexteFixe(TailleRegle, C.Regle);
}
TCorpsCalcul LireCalcul(LecteurOctets& L, int v) {
  TCorpsCalcul C;
  C.Champ = LireChamp(L, v);
  C.TypeCalcul = L.Octet();
  C.Regle = L.TexteFixe(TailleRegle);
  return C;
}

// Type and Corps are separate members, so a record can be built with a body that does not match
// its type. This check turns such a record into a write error before any of its body is written.
template <typename T> const T& CorpsDe(const TEnregVRE& R) {
  const T* c = std::get_if<T>(&R.Corps);
  if (!c) EchecEcriture(Format("Enregistrement de type %d incohérent", static_cast<int>(R.Type)));
  return *c;
}

// These are the types whose body holds a TBlocChamp. LireEnregVRE dereferences Champ() on the
// strength of this answer, so a type added here must be handled by TEnregVRE::Champ as well.
bool EstChampValeur(TTypeEnreg t) {
  return t == teRubrique || t == teCalcul || t == teSysteme || t == teCalculDyna || t == teDyna;
}

}  // namespace

// ---- Sizes ----

size_t TailleCorpsVRE(TTypeEnreg Type) { return TailleCorpsVRE(Type, VersionFormatVRE); }

// The result leaves out the type byte. Each version test mirrors one in the readers: a rubrique is
// 486 + 1 = 487 bytes now and 453 + 1 = 454 up to version 9. An unknown type gives 0, which is not
// an error here; CorpsVide is what refuses it.
size_t TailleCorpsVRE(TTypeEnreg Type, int v) {
  switch (Type) {
    case teLabel: return TailleLabel;
    case teShape:
    case teLigneDer: return TailleForme;
    case teImage: return v <= 7 ? 273 : 274;
    case teXLabel: return 325;
    case teBande: return v <= 12 ? TailleBandeAncienne : TailleBande;
    case teRubrique: return v <= 9 ? 454 : 487;
    case teRupture: return v <= 12 ? 156 : 221;
    case teCalcul: return v <= 9 ? 966 : 999;
    case teChart: return 4382;
    case teSysteme:
    case teDyna: return v <= 9 ? TailleChampAncien : TailleChamp;
    case teLabelCourt: return 131;
    case teCalculDyna: return v <= 9 ? 1031 : 1064;
    case teCommentaire: return v <= 5 ? 592 : 586;
    case teBouton: return 338;
    case teOle: return 275;
    default: return 0;
  }
}

// ---- Byte buffers ----

const uint8_t* LecteurOctets::Octets(size_t n) {
  // The test compares with what remains instead of adding to the position, so a large n cannot
  // wrap round. On failure the position has not moved. The pointer returned points into the source
  // buffer, which must outlive its use.
  if (n > Reste()) throw EInOutError("Lecture au-delà de la fin du fichier");
  const uint8_t* p = FDonnees + FPosition;
  FPosition += n;
  return p;
}
uint8_t LecteurOctets::Octet() { return *Octets(1); }
bool LecteurOctets::Booleen() { return Octet() != 0; }
uint16_t LecteurOctets::Mot() {
  const uint8_t* p = Octets(2);
  // Low byte first, whatever the machine's own order: the bytes 34 12 (hexadecimal) give 0x1234.
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
int32_t LecteurOctets::Entier32() {
  const uint8_t* p = Octets(4);
  // Each byte is widened to unsigned before its shift, since moving a byte of 128 or more up by 24
  // would overflow a signed int.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
TRectVRE LecteurOctets::Rect() {
  TRectVRE R;
  R.Left = Entier32();
  R.Top = Entier32();
  R.Right = Entier32();
  R.Bottom = Entier32();
  return R;
}
std::string LecteurOctets::Chaine(size_t N) {
  // The whole field of N + 1 bytes is consumed however short the text, which keeps the next field
  // aligned.
  const uint8_t* p = Octets(N + 1);
  // A damaged length byte may exceed the field: 200 in a 64-character field is read as 64, so no
  // byte of the following field gets into the text.
  const size_t l = std::min<size_t>(p[0], N);
  return pagescode::DepuisANSI(std::string_view(reinterpret_cast<const char*>(p + 1), l));
}
std::string LecteurOctets::TexteFixe(size_t N) {
  const uint8_t* p = Octets(N);
  // A text that fills the field has no terminating zero, hence the bound on N as well as the
  // search for a zero.
  size_t l = 0;
  while (l < N && p[l] != 0) ++l;
  return pagescode::DepuisANSI(std::string_view(reinterpret_cast<const char*>(p), l));
}

void EcrivainOctets::Mot(uint16_t m) {
  Octet(m & 0xFF);
  Octet(m >> 8);
}
void EcrivainOctets::Entier32(int32_t i) {
  const uint32_t u = static_cast<uint32_t>(i);
  for (int k = 0; k < 4; ++k) Octet(static_cast<uint8_t>(u >> (8 * k)));
}
void EcrivainOctets::Rect(const TRectVRE& R) {
  Entier32(R.Left);
  Entier32(R.Top);
  Entier32(R.Right);
  Entier32(R.Bottom);
}
void EcrivainOctets::Chaine(size_t N, std::string_view Texte, TModeChaine Mode) {
  // One byte per character: a character CP1252 lacks is written "?", as the platform's conversion does.
  std::string octets = pagescode::VersANSI(Texte);
  // Only a text above 255 bytes is refused in strict mode. Between N and 255 it is cut in both
  // modes: 100 bytes in a 64-byte field leave the first 64.
  if (Mode == mcStrict && octets.size() > 255)
    EchecEcriture(Format("Texte de %d caractères trop long", static_cast<int>(octets.size())));
  if (octets.size() > N) octets.resize(N);
  // The length byte, the text, then zeros up to N: the field is made zeroed, then filled.
  const size_t debut = FDonnees.size();
  // The length is kept in one byte, so N must not exceed 255. The resize also supplies the zero
  // padding, which makes equal records give equal bytes.
  FDonnees.resize(debut + 1 + N);
  FDonnees[debut] = static_cast<uint8_t>(octets.size());
  std::memcpy(FDonnees.data() + debut + 1, octets.data(), octets.size());
}
void EcrivainOctets::TexteFixe(size_t N, std::string_view Texte) {
  size_t n = 0;
  size_t pos = 0;
  // Unlike Chaine, this neither replaces nor cuts: a character without an ANSI byte, or one too
  // many, raises an error. The count is of characters written and not of UTF-8 bytes, so an "é"
  // takes one place of N although it is two bytes in Texte.
  while (pos < Texte.size()) {
    const char32_t c = utf8::Lire(Texte, pos);
    uint8_t o = 0;
    if (!pagescode::OctetANSI(c, o))
      EchecEcriture(Format("Caractère U+%04X impossible à écrire", static_cast<unsigned>(c)));
    if (++n > N) EchecEcriture(Format("Texte de plus de %d caractères", static_cast<int>(N)));
    Octet(o);
  }
  // The loop has already refused n above N, so this subtraction cannot wrap round.
  Zeros(N - n);
}

// ---- Header ----

TEnregHeader TEnregHeader::Nouveau() {
  // The setters write into the raw header bytes, the same ones EcrireEnteteFichierVRE copies to
  // the file, so no separate conversion step is needed on saving.
  TEnregHeader H;
  H.DefinirTypeAcces(taEnreg);
  H.DefinirNomEtat("Sans titre");
  H.DefinirAuteur("Auteur inconnu");
  H.DefinirOrientation(poPortrait);
  H.DefinirTailleGrille(1);
  return H;
}

std::string TEnregHeader::LireChaine(size_t Pos, size_t N) const {
  // The header is kept as raw bytes and decoded on demand. Pos is the offset of the length byte,
  // and Pos + N + 1 must stay within Octets because the reader is told only the field's size.
  LecteurOctets L(Octets.data() + Pos, N + 1);
  return L.Chaine(N);
}

void TEnregHeader::EcrireChaine(size_t Pos, size_t N, std::string_view s) {
  EcrivainOctets E;
  // Exactly N + 1 bytes are produced, zero padding included, so a shorter text leaves nothing of
  // the former one behind and the neighbouring fields keep their bytes.
  E.Chaine(N, s, mcCouper);
  std::copy(E.Donnees().begin(), E.Donnees().end(), Octets.begin() + static_cast<std::ptrdiff_t>(Pos));
}

int LireVersionFichierVRE(LecteurOctets& L) {
  // A result of -1 means that this is not a layout file. Otherwise the reader is left just after
  // the signature block, where LireEnteteFichierVRE must start.
  if (L.Reste() < TailleSignatureVRE) return -1;
  const uint8_t* p = L.Octets(TailleSignatureVRE);
  if (std::memcmp(p, SignatureVRE, 4) != 0) return -1;
  return p[4];
}

void EcrireEnteteFichierVRE(EcrivainOctets& E, const TEnregHeader& H) {
  for (uint8_t o : SignatureVRE) E.Octet(o);
  // The current version is written whatever version the document was read from, which fits because
  // the records in memory have already been converted.
  E.Octet(VersionFormatVRE);
  E.Donnees().insert(E.Donnees().end(), H.Octets.begin(), H.Octets.end());
}

TEnregHeader LireEnteteFichierVRE(int v, LecteurOctets& L) {
  TEnregHeader H;
  if (v >= 5) {
    const uint8_t* p = L.Octets(TailleEnteteVRE);
    std::copy(p, p + TailleEnteteVRE, H.Octets.begin());
    return H;
  }
  // Older header: the grid step is an int32 where the filler, orientation and step now are.
  const uint8_t* p = L.Octets(TailleEnteteVREAncien);
  // The first 1477 bytes have the same place in both headers. The old step is read at offset 1519
  // by a reader of its own, so L stays at the end of the old header, where the first record
  // begins.
  std::copy(p, p + 1477, H.Octets.begin());
  LecteurOctets pas(p + 1519, 4);
  const int32_t grille = pas.Entier32();
  // The step is now 16 bits wide. A stored 70000 would become 4464 if simply cast, so it is
  // refused.
  if (grille < 0 || grille > 65535) throw ERangeError("Range check error");
  H.DefinirOrientation(poPortrait);
  H.DefinirTailleGrille(static_cast<uint16_t>(grille));
  return H;
}

// ---- Records ----

TRectVRE& TEnregVRE::Rect() {
  // The reference leads into the stored body, so LireDocumentVRE can correct a rectangle in place.
  // The last branch expects a direct Rect member: a new body type that keeps its rectangle deeper
  // fails to compile until it gets a branch.
  return std::visit(
      [](auto& c) -> TRectVRE& {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, TBlocChamp>) return c.Label.Rect;
        else if constexpr (std::is_same_v<T, TCorpsXLabel> || std::is_same_v<T, TCorpsLabelCourt>) return c.Label.Rect;
        else if constexpr (std::is_same_v<T, TCorpsRubrique>) return c.Champ.Label.Rect;
        else if constexpr (std::is_same_v<T, TCorpsCalcul>) return c.Champ.Label.Rect;
        else if constexpr (std::is_same_v<T, TCorpsCalculDyna>) return c.Calcul.Champ.Label.Rect;
        else if constexpr (std::is_same_v<T, TCorpsRupture>) return c.Bande.Rect;
        else if constexpr (std::is_same_v<T, TCorpsCommentaire>) return c.Forme.Rect;
        else return c.Rect;
      },
      Corps);
}

// Null means the body has no field block, as with labels, shapes and bands. The pointer leads into
// Corps and is lost once Corps receives another body.
TBlocChamp* TEnregVRE::Champ() {
  if (auto* c = std::get_if<TBlocChamp>(&Corps)) return c;
  if (auto* c = std::get_if<TCorpsRubrique>(&Corps)) return &c->Champ;
  if (auto* c = std::get_if<TCorpsCalcul>(&Corps)) return &c->Champ;
  if (auto* c = std::get_if<TCorpsCalculDyna>(&Corps)) return &c->Calcul.Champ;
  return nullptr;
}

// This switch decides which body alternative goes with each type, and CorpsDe expects the same
// pairing on writing. Types that share a layout share an alternative, such as teShape and
// teLigneDer.
TCorpsVRE CorpsVide(TTypeEnreg Type) {
  switch (Type) {
    case teLabel: return TBlocLabel{};
    case teShape:
    case teLigneDer: return TBlocForme{};
    case teImage: return TCorpsImage{};
    case teXLabel: return TCorpsXLabel{};
    case teBande: return TBlocBande{};
    case teRubrique: return TCorpsRubrique{};
    case teRupture: return TCorpsRupture{};
    case teCalcul: return TCorpsCalcul{};
    case teChart: return TCorpsChart{};
    case teSysteme:
    case teDyna: return TBlocChamp{};
    case teLabelCourt: return TCorpsLabelCourt{};
    case teCalculDyna: return TCorpsCalculDyna{};
    case teCommentaire: return TCorpsCommentaire{};
    case teBouton: return TCorpsBouton{};
    case teOle: return TCorpsOle{};
    default: throw EMoteurImpression(ceFichierEndommage, Format("Type d'enregistrement %d", static_cast<int>(Type)));
  }
}

void EcrireEnregVRE(EcrivainOctets& E, const TEnregVRE& R) {
  const size_t debut = E.Donnees().size();
  // The type byte comes first because LireDocumentVRE reads it to choose the body. An error raised
  // further down leaves a partial record in E, so a caller must drop the buffer, as
  // EcrireDocumentVRE does by letting the exception pass.
  E.Octet(R.Type);
  switch (R.Type) {
    case teLabel: EcrireLabel(E, CorpsDe<TBlocLabel>(R)); break;
    case teShape:
    case teLigneDer: EcrireForme(E, CorpsDe<TBlocForme>(R)); break;
    case teImage: {
      const auto& c = CorpsDe<TCorpsImage>(R);
      E.Rect(c.Rect);
      E.Chaine(255, c.Fichier, mcStrict);
      E.Octet(c.AncreStyle);
      E.Booleen(c.Transparence);
      break;
    }
    case teXLabel: {
      const auto& c = CorpsDe<TCorpsXLabel>(R);
      EcrireDebutLabel(E, c.Label);
      E.Entier32(c.Angle);
      E.Octet(c.AncreStyle);
      break;
    }
    case teBande: EcrireBande(E, CorpsDe<TBlocBande>(R)); break;
    case teRubrique: {
      const auto& c = CorpsDe<TCorpsRubrique>(R);
      EcrireChamp(E, c.Champ);
      E.Octet(c.TailleChamp);
      break;
    }
    case teRupture: {
      const auto& c = CorpsDe<TCorpsRupture>(R);
      EcrireBande(E, c.Bande);
      E.Booleen(c.NouvellePage);
      E.Booleen(c.Lecture);
      E.Chaine(128, c.Champ, mcStrict);
      break;
    }
    case teCalcul: EcrireCalcul(E, CorpsDe<TCorpsCalcul>(R)); break;
    case teChart: {
      const auto& c = CorpsDe<TCorpsChart>(R);
      E.Rect(c.Rect);
      E.Entier32(c.Pourcentage3D);
      E.Couleur(c.CouleurVolet);
      E.Couleur(c.CouleurFond);
      E.Chaine(255, c.Titre, mcStrict);
      E.Octet(c.AncreStyle);
      E.Booleen(c.Legende);
      E.TexteFixe(TailleBufferChart, c.Buffer);
      break;
    }
    case teSysteme:
    case teDyna: EcrireChamp(E, CorpsDe<TBlocChamp>(R)); break;
    case teLabelCourt: {
      const auto& b = CorpsDe<TCorpsLabelCourt>(R).Label;
      E.Rect(b.Rect);
      E.Chaine(64, b.Caption, mcCouper);
      E.Booleen(b.Transparent);
      E.Booleen(b.AutoSize);
      E.Couleur(b.Color);
      EcrirePolice(E, b.Police);
      E.Octet(b.Alignement);
      E.Octet(b.AncreStyle);
      break;
    }
    case teCalculDyna: {
      const auto& c = CorpsDe<TCorpsCalculDyna>(R);
      EcrireCalcul(E, c.Calcul);
      E.Chaine(64, c.ChampDeFusion, mcCouper);
      break;
    }
    case teCommentaire: {
      const auto& c = CorpsDe<TCorpsCommentaire>(R);
      EcrireForme(E, c.Forme);
      EcrirePolice(E, c.Police);
      E.Chaine(255, c.Chemin, mcCouper);
      E.Chaine(255, c.Fichier, mcCouper);
      E.Octet(c.Alignement);
      break;
    }
    case teBouton: {
      const auto& c = CorpsDe<TCorpsBouton>(R);
      E.Rect(c.Rect);
      E.Chaine(64, c.Libelle, mcStrict);
      E.Chaine(255, c.Instructions, mcStrict);
      E.Octet(c.AncreStyle);
      break;
    }
    case teOle: {
      const auto& c = CorpsDe<TCorpsOle>(R);
      E.Rect(c.Rect);
      E.Chaine(255, c.Fichier, mcStrict);
      E.Octet(c.AncreStyle);
      // A filler byte between the anchor and AutoSize; LireEnregVRE skips it. Without it the body
      // would be 274 bytes instead of 275 and the size check below would fail.
      E.Octet(0);
      E.Booleen(c.AutoSize);
      break;
    }
    default: EchecEcriture(Format("Type d'enregistrement %d", static_cast<int>(R.Type)));
  }
  // Records carry no length in the file, so a body one byte off would shift every record after it.
  // A field written here but not counted in TailleCorpsVRE is therefore caught at saving.
  if (E.Donnees().size() - debut != 1 + TailleCorpsVRE(R.Type))
    EchecEcriture(Format("Taille de l'enregistrement de type %d", static_cast<int>(R.Type)));
}

// The steps build on each other and must run from oldest to newest. A type 6 from version 5
// becomes 7, then 8, the table gives 12, and the last step makes it 13. A type 12 from version 9
// meets only the last step and also gives 13.
uint8_t ConvertirTypeChamp(uint8_t t, int v) {
  if (v < 6 && t > 5) ++t;
  if (v < 7 && t > 6) ++t;
  if (v < 9) {
    // The check protects the table, which has ten entries. It comes after the two shifts, so an 8
    // from version 5 has become 10 and is refused.
    if (t > 9) throw EMoteurImpression(ceMauvaisFormat, Format("Type de champ %d", static_cast<int>(t)));
    static constexpr uint8_t Renumerotation[10] = {0, 1, 8, 3, 9, 10, 6, 11, 12, 13};
    t = Renumerotation[t];
  }
  if (v < 10 && t > 11) ++t;
  return t;
}

TEnregVRE LireEnregVRE(TTypeEnreg Type, int v, LecteurOctets& L) {
  if (v < 4 || v > VersionFormatVRE)
    throw EMoteurImpression(ceMauvaisFormat, Format("Version %d", v));
  TEnregVRE R;
  R.Type = Type;
  // An unknown type is refused here, before TailleCorpsVRE could give it a size of 0 and let it
  // pass as an empty record.
  R.Corps = CorpsVide(Type);
  // Every body is read from exactly its size in that version, so a short file fails here and nowhere else.
  const size_t taille = TailleCorpsVRE(Type, v);
  // L moves past the whole body at once, while C is confined to it. Old bodies may hold bytes that
  // are not read: an image up to version 7 has 273 bytes of which 272 are used, and the next
  // record still starts at the right place.
  LecteurOctets C(L.Octets(taille), taille);
  switch (Type) {
    case teLabel: R.Corps = LireLabel(C); break;
    case teShape:
    case teLigneDer: R.Corps = LireForme(C); break;
    case teImage: {
      TCorpsImage c;
      c.Rect = C.Rect();
      c.Fichier = C.Chaine(255);
      if (v <= 7) {
        // The older body stores neither value, so both get fixed ones: no anchor, and transparency
        // on.
        c.AncreStyle = esAucun;
        c.Transparence = true;
      } else {
        c.AncreStyle = C.Octet();
        c.Transparence = C.Booleen();
      }
      R.Corps = std::move(c);
      break;
    }
    case teXLabel: {
      TCorpsXLabel c;
      LireDebutLabel(C, c.Label);
      c.Angle = C.Entier32();
      c.AncreStyle = C.Octet();
      R.Corps = std::move(c);
      break;
    }
    case teBande: R.Corps = LireBande(C, v); break;
    case teRubrique: {
      TCorpsRubrique c;
      c.Champ = LireChamp(C, v);
      c.TailleChamp = C.Octet();
      R.Corps = std::move(c);
      break;
    }
    case teRupture: {
      TCorpsRupture c;
      c.Bande = LireBande(C, v);
      c.NouvellePage = C.Booleen();
      c.Lecture = C.Booleen();
      c.Champ = C.Chaine(128);
      R.Corps = std::move(c);
      break;
    }
    case teCalcul: R.Corps = LireCalcul(C, v); break;
    case teChart: {
      TCorpsChart c;
      c.Rect = C.Rect();
      c.Pourcentage3D = C.Entier32();
      c.CouleurVolet = C.Couleur();
      c.CouleurFond = C.Couleur();
      c.Titre = C.Chaine(255);
      c.AncreStyle = C.Octet();
      c.Legende = C.Booleen();
      c.Buffer = C.TexteFixe(TailleBufferChart);
      R.Corps = std::move(c);
      break;
    }
    case teSysteme:
    case teDyna: R.Corps = LireChamp(C, v); break;
    case teLabelCourt: {
      TCorpsLabelCourt c;
      c.Label.Rect = C.Rect();
      c.Label.Caption = C.Chaine(64);
      c.Label.Transparent = C.Booleen();
      c.Label.AutoSize = C.Booleen();
      c.Label.Color = C.Couleur();
      c.Label.Police = LirePolice(C);
      c.Label.Alignement = C.Octet();
      c.Label.AncreStyle = C.Octet();
      R.Corps = std::move(c);
      break;
    }
    case teCalculDyna: {
      TCorpsCalculDyna c;
      c.Calcul = LireCalcul(C, v);
      c.ChampDeFusion = C.Chaine(64);
      R.Corps = std::move(c);
      break;
    }
    case teCommentaire: {
      TCorpsCommentaire c;
      c.Forme = LireForme(C);
      // Versions 4 and 5 leave one byte after the shape and two after the font.
      if (v <= 5) C.Sauter(1);
      c.Police = LirePolice(C);
      if (v <= 5) C.Sauter(2);
      c.Chemin = C.Chaine(255);
      c.Fichier = C.Chaine(255);
      c.Alignement = C.Octet();
      R.Corps = std::move(c);
      break;
    }
    case teBouton: {
      TCorpsBouton c;
      c.Rect = C.Rect();
      c.Libelle = C.Chaine(64);
      c.Instructions = C.Chaine(255);
      c.AncreStyle = C.Octet();
      R.Corps = std::move(c);
      break;
    }
    case teOle: {
      TCorpsOle c;
      c.Rect = C.Rect();
      c.Fichier = C.Chaine(255);
      c.AncreStyle = C.Octet();
      C.Sauter(1);
      c.AutoSize = C.Booleen();
      R.Corps = std::move(c);
      break;
    }
    default: break;  // CorpsVide refused it
  }
  // The conversion runs on every version, and for the current one it returns the type unchanged.
  if (EstChampValeur(Type)) {
    TBlocChamp* ch = R.Champ();
    ch->TypeChamp = ConvertirTypeChamp(ch->TypeChamp, v);
  }
  return R;
}

// ---- Whole documents ----

TDocumentVRE LireDocumentVRE(const std::vector<uint8_t>& Octets, const std::string& Nom) {
  LecteurOctets L(Octets);
  TDocumentVRE D;
  D.Version = LireVersionFichierVRE(L);
  // Nom is used only in the error messages. From here an unrecognised signature is reported as a
  // wrong format, and a failure inside the records as a damaged file.
  if (D.Version < 0) throw EMoteurImpression(ceMauvaisFormat, Nom);
  D.Header = LireEnteteFichierVRE(D.Version, L);
  while (!L.Fin()) {
    try {
      TEnregVRE R = LireEnregVRE(static_cast<TTypeEnreg>(L.Octet()), D.Version, L);
      TRectVRE& r = R.Rect();
      // In 64 bits: a damaged rectangle may hold any pair of values.
      if (int64_t{r.Right} - r.Left < 5) r.Right = static_cast<int32_t>(std::min<int64_t>(int64_t{r.Left} + 5, INT32_MAX));
      if (int64_t{r.Bottom} - r.Top < 5) r.Bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{r.Top} + 5, INT32_MAX));
      D.Enregistrements.push_back(std::move(R));
    } catch (const std::exception&) {
      throw EMoteurImpression(ceFichierEndommage, Nom);
    }
  }
  return D;
}

TDocumentVRE LireFichierVRE(const std::string& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  if (!f) throw EMoteurImpression(ceOuvertureImpossible, Chemin);
  // The extra parentheses round the first iterator keep the line from being read as a function
  // declaration.
  std::vector<uint8_t> octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) throw EMoteurImpression(ceOuvertureImpossible, Chemin);
  return LireDocumentVRE(octets, Chemin);
}

std::vector<uint8_t> EcrireDocumentVRE(const TEnregHeader& Header, const std::vector<TEnregVRE>& Enregistrements) {
  EcrivainOctets E;
  EcrireEnteteFichierVRE(E, Header);
  for (const TEnregVRE& R : Enregistrements) EcrireEnregVRE(E, R);
  // Donnees gives a reference to a member, which return would copy; the move hands over the buffer
  // of a writer about to disappear.
  return std::move(E.Donnees());
}

std::string LigneIndexVRE(const TEnregVRE& R) {
  // An empty line means that the record has no place in the index, and EnregistrerFichierVRE
  // leaves it out. R.Champ() is not tested in the cases below because their bodies hold a field
  // block.
  if (!R.Indexable) return {};
  switch (R.Type) {
    case teRubrique: return "TCRUBRIQUE=" + R.Champ()->Code;
    case teDyna: return "TCDYNA=" + R.Champ()->Code;
    case teOle: return "TCOLE=" + std::get<TCorpsOle>(R.Corps).Fichier;
    case teCalculDyna: return "TCCALCULDYNA=" + R.Champ()->Code;
    case teCalcul: {
      std::string regle = std::get<TCorpsCalcul>(R.Corps).Regle;
      // The index has one entry per line, so a rule's own line breaks are removed: "A", CR LF, "B"
      // becomes "AB". Nothing is put in their place.
      for (size_t p; (p = regle.find("\r\n")) != std::string::npos;) regle.erase(p, 2);
      return "TCCALCUL=" + R.Champ()->Code + "=" + regle;
    }
    default: return {};
  }
}

std::string CheminIndexVRE(const std::string& Chemin) {
  // Only the last extension is replaced, so "etat.vre" gives "etat.idx", and two layouts that
  // differ only by extension share one index path.
  return std::filesystem::path(Chemin).replace_extension(".idx").string();
}

namespace {

// Writes the bytes to a new file beside Cible and returns its name; raises EInOutError on any failure
// (the partial file removed).
std::string EcrireACote(const std::string& Cible, const std::string& Contenu) {
  // Staying in the target's directory keeps both names on one file system, which rename needs to
  // replace the target in a single step. mkstemp requires the six X at the end and fills them in
  // within modele.
  std::string modele = Cible + ".XXXXXX";
  const int fd = mkstemp(modele.data());
  if (fd < 0) throw EInOutError(Format("Création de \"%s\" impossible : %s", modele, std::string(std::strerror(errno))));
  // mkstemp makes the file private: give it the rights of the file it replaces, or those of a plain file.
  struct stat ancien {};
  // fchmod ignores the umask, so a new file gets exactly 0644.
  fchmod(fd, stat(Cible.c_str(), &ancien) == 0 ? (ancien.st_mode & 07777) : 0644);
  size_t fait = 0;
  bool ok = true;
  while (ok && fait < Contenu.size()) {
    const ssize_t n = write(fd, Contenu.data() + fait, Contenu.size() - fait);
    // write may take only part of the data or be interrupted by a signal. An interruption is
    // retried without counting as a failure, and a partial write resumes at fait.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) fait += static_cast<size_t>(n);
  }
  // The calls stand before "&& ok" so that they run even after a failed write; with the order
  // reversed the descriptor would stay open. The fsync puts the data on disk before the rename
  // makes it the current file.
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(modele.c_str());
    throw EInOutError(Format("Ecriture de \"%s\" impossible", modele));
  }
  return modele;
}

void Remplacer(const std::string& Source, const std::string& Cible) {
  if (std::rename(Source.c_str(), Cible.c_str()) != 0) {
    // The message is taken before unlink, which may change errno. On failure the new file is
    // removed and the target keeps its former content.
    const std::string erreur = std::strerror(errno);
    unlink(Source.c_str());
    throw EInOutError(erreur);
  }
}

}  // namespace

void EnregistrerFichierVRE(const std::string& Chemin, const TEnregHeader& Header,
                           const std::vector<TEnregVRE>& Enregistrements, const TOptionsSauvegardeVRE& Options) {
  size_t bandes = 0;
  for (const TEnregVRE& R : Enregistrements) bandes += R.Type == teBande || R.Type == teRupture;
  // A layout is indexed only if it has exactly one band, break bands included: with two bands
  // index stays empty, and the former index file is still removed at the end.
  const bool indexer = Options.Indexer && bandes == 1;

  std::string contenu;
  std::string index;
  std::string aCote;
  try {
    // Everything is serialised before the disk is touched, so a record that cannot be written
    // leaves the existing layout and its index as they were.
    const std::vector<uint8_t> octets = EcrireDocumentVRE(Header, Enregistrements);
    contenu.assign(octets.begin(), octets.end());
    if (indexer)
      for (const TEnregVRE& R : Enregistrements)
        if (std::string ligne = LigneIndexVRE(R); !ligne.empty()) index += pagescode::VersANSI(ligne) + "\r\n";
    if (!Options.Compresser) aCote = EcrireACote(Chemin, contenu);
  } catch (const std::exception&) {
    throw EMoteurImpression(ceEcritureImpossible, Chemin);
  }

  if (Options.Compresser) {
    // The layout goes into the archive under its own name, from a copy in the user's own temporary folder.
    const std::string nom = std::filesystem::path(Chemin).filename().string();
    std::string dossierTemp;
    try {
      // A private directory, not just a private file, lets the copy carry the layout's real name
      // without colliding with another save of the same name.
      std::string modele = KELChemin::GetCheminTempUtilisateur() + "/vre.XXXXXX";
      if (!mkdtemp(modele.data())) throw EInOutError(std::strerror(errno));
      dossierTemp = modele;
      const std::string temp = dossierTemp + "/" + nom;
      Remplacer(EcrireACote(temp, contenu), temp);
    } catch (const std::exception&) {
      if (!dossierTemp.empty()) std::filesystem::remove_all(dossierTemp);
      throw EMoteurImpression(ceEcritureImpossible, Chemin);
    }
    try {
      std::string archive = Chemin + ".XXXXXX";
      // This reserves a unique name beside the target. The descriptor is closed at once because
      // the zip object opens the file by its name.
      const int fd = mkstemp(archive.data());
      if (fd < 0) throw EInOutError(std::strerror(errno));
      close(fd);
      // It is set only once the file exists, so the handler below knows whether there is an
      // archive to remove.
      aCote = archive;
      {
        TEncryptedZipFile zip;
        zip.Open(aCote, zmWrite);
        zip.Add(dossierTemp + "/" + nom, nom);
        zip.Close();
      }
      std::filesystem::remove_all(dossierTemp);
    } catch (const std::exception&) {
      std::filesystem::remove_all(dossierTemp);
      if (!aCote.empty()) unlink(aCote.c_str());
      throw EMoteurImpression(ceCompressionImpossible, Chemin);
    }
    // The former file stays as ".sav" until the new archive is in place.
    const std::string sav = std::filesystem::path(Chemin).replace_extension(".sav").string();
    std::error_code ec;
    // The error is ignored on purpose of the first save, when there is no former file to set
    // aside.
    std::filesystem::rename(Chemin, sav, ec);
    try {
      Remplacer(aCote, Chemin);
    } catch (const std::exception&) {
      // Remplacer has already deleted the new archive, so putting the former file back restores
      // the state before the save.
      std::filesystem::rename(sav, Chemin, ec);
      throw EMoteurImpression(ceCompressionImpossible, Chemin);
    }
    std::filesystem::remove(sav, ec);
  } else {
    try {
      Remplacer(aCote, Chemin);
    } catch (const std::exception&) {
      throw EMoteurImpression(ceEcritureImpossible, Chemin);
    }
  }

  // The index never outlives the layout it describes: the former one goes, an empty one is not written.
  const std::string cheminIndex = CheminIndexVRE(Chemin);
  std::error_code ec;
  // This comes after the layout has been replaced. A failure to write the new index is therefore
  // reported although the new layout is already in place, and no index then remains.
  std::filesystem::remove(cheminIndex, ec);
  if (!index.empty()) {
    try {
      Remplacer(EcrireACote(cheminIndex, index), cheminIndex);
    } catch (const std::exception&) {
      throw EMoteurImpression(ceEcritureImpossible, Chemin);
    }
  }
}

// ---- Page files ----

TIVFImprimante::~TIVFImprimante() {
  // A close error is ignored here because a destructor must not throw; call FinDocument to learn
  // of it.
  if (FFichier >= 0) close(FFichier);
}

void TIVFImprimante::OuvrirPage() {
  const std::string nom = NomFichierPage(NomFichier, NbPages);
  FFichier = open(nom.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (FFichier < 0) throw EFOpenError(Format("Impossible de créer le fichier \"%s\". %s", nom, std::string(std::strerror(errno))));
  EcrivainOctets E;
  // Each page file gets the signature and the whole header, so it can be read alone as a document
  // by LireFichierVRE.
  EcrireEnteteFichierVRE(E, Header);
  const auto& d = E.Donnees();
  if (write(FFichier, d.data(), d.size()) != static_cast<ssize_t>(d.size()))
    throw EInOutError(Format("Erreur d'écriture de \"%s\"", nom));
}

void TIVFImprimante::FermerPage() {
  if (FFichier < 0) return;
  const int fd = FFichier;
  // The member is cleared before close can raise an error, so neither the destructor nor a later
  // call closes the same number twice, when it might already belong to another file.
  FFichier = -1;
  if (close(fd) != 0) throw EInOutError(Format("Erreur d'écriture de \"%s\"", NomFichierPage(NomFichier, NbPages)));
}

void TIVFImprimante::DebutDocument(const std::string& Nom, const TEnregHeader& H) {
  // A document left open is closed first, while NomFichier and NbPages still name its page for a
  // possible error message. NouvellePage keeps the same order for the same reason.
  FermerPage();
  NomFichier = Nom;
  Header = H;
  NbPages = 1;
  OuvrirPage();
}

void TIVFImprimante::NouvellePage() {
  FermerPage();
  ++NbPages;
  OuvrirPage();
}

void TIVFImprimante::Imprimer(const TEnregVRE& Composant) {
  EcrivainOctets E;
  // The record is built in full before the write, so one that cannot be encoded adds nothing to
  // the page. A short write counts as a failure, as does a call with no page open.
  EcrireEnregVRE(E, Composant);
  const auto& d = E.Donnees();
  if (FFichier < 0 || write(FFichier, d.data(), d.size()) != static_cast<ssize_t>(d.size()))
    throw EInOutError(Format("Erreur d'écriture de \"%s\"", NomFichierPage(NomFichier, NbPages)));
}

void TIVFImprimante::FinDocument() { FermerPage(); }

TIVFImprimante& ImprimanteIVFGlobale() {
  // Created at the first call and shared by all callers, it holds one open page at a time: a
  // DebutDocument from one caller closes the page of another.
  static TIVFImprimante imprimante;
  return imprimante;
}

}  // namespace kel
