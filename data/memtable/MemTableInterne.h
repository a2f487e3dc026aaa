// Private to the memory table's own sources: stored records, value comparison, sorted orders, the filter
// expression and the table's working state. Datasets never include this header.
//
// Ordering rule (every index, FindKey, Locate, master-detail ranges and filter comparisons):
//   - NULL sorts before every value; two NULLs are equal.
//   - texts compare by the bytes of their UTF-8 form (so by code point); case-insensitive comparison folds
//     the ASCII letters a-z to A-Z only, leaving accented letters as they are (folding accents would give an
//     order that differs from every engine's), so "abc" = "ABC" but "é" <> "É";
//   - integers, reals, amounts, date-times and Booleans compare numerically (false < true), whatever
//     mixture of them meets;
//   - a descending key field reverses its comparison (NULL then sorts last);
//   - records with equal keys keep their natural order (the order in which they were appended or inserted).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/memtable/MemTable.h"

namespace kel {

// One stored record. Its address is its identity for as long as it is stored; Identifiant tells a
// bookmark of a freed record from a new record at the same address.
struct TEnregistrement {
  std::vector<Variant> Valeurs;  // one per field, the field's stored representation (monostate = NULL)
  int Tag = 0;
  bool Vivant = false;
  uint64_t Identifiant = 0;
  int64_t Rang = 0;  // natural order
  // While versions are kept (TMemTable::EnableVersioning): the record's state since the last check point and,
  // once modified, its values at that point.
  TUpdateStatus Statut = usUnmodified;
  std::unique_ptr<std::vector<Variant>> Origine;
};

namespace memtable {

// The records of a table, in blocks that never move, with a list of free places. Blocks grow up to a
// thousand records an allocation, and any address can be checked for being a stored record (a binary
// search among the blocks), so a record handed out earlier is recognised or refused safely.
class TStock {
public:
  TEnregistrement* Nouveau(uint64_t identifiant);
  void Liberer(TEnregistrement* e);
  bool Contient(const TEnregistrement* e) const;
  size_t Taille() const { return FVivants; }
  void Collecter(std::vector<TEnregistrement*>& sortie) const;
  void Vider();

private:
  // Blocks grow from a few places to TailleBloc, so that a dataset of one row (a query read for a single
  // value) does not make and clear room for a thousand.
  static constexpr size_t TailleBlocInitiale = 8;
  static constexpr size_t TailleBloc = 1024;
  static size_t TailleDuBloc(size_t Rang) { return Rang >= 7 ? TailleBloc : TailleBlocInitiale << Rang; }
  struct TDebutBloc {
    uintptr_t Adresse;
    TEnregistrement* Bloc;
    size_t Taille;
  };
  std::vector<std::unique_ptr<TEnregistrement[]>> FBlocs;
  std::vector<TDebutBloc> FDebuts;  // block starts, sorted by address
  std::vector<TEnregistrement*> FLibres;
  size_t FUtilises = 0;  // places handed out in the last block
  size_t FVivants = 0;
};

bool EstNul(const Variant& v);
// The comparison of the ordering rule above (<0, 0, >0).
int ComparerValeurs(const Variant& a, const Variant& b, bool sansCasse);
int ComparerTextes(std::string_view a, std::string_view b, bool sansCasse);
bool CommencePar(std::string_view texte, std::string_view prefixe, bool sansCasse);
// ASCII letter case ignored.
bool MemeNom(std::string_view a, std::string_view b);
// A ";" list of index fields whose names may carry the modifier ":D" (that field sorted downwards, letter case
// of the modifier ignored): the names without it joined by ";", and the fields that carried it. Any other
// modifier raises EDatabaseError naming the field.
std::string SeparerModificateurs(const std::string& Liste, std::vector<std::string>& Descendants);
bool GenreTexte(TFieldType t);

// One field of a sort key.
struct TCleChamp {
  int Position = 0;
  bool Descendant = false;
  bool SansCasse = false;
};

// One condition of a Locate or Lookup: the field at Position equals Valeur (already in the field's kind),
// or, when Partiel, starts with it.
struct TCritere {
  int Position = 0;
  Variant Valeur;
  bool SansCasse = false;
  bool Partiel = false;
};

// Records in the order of a key, kept as a sorted vector of record addresses. Additions after the last
// record are appended; others wait in a small pending list that is merged (sorted, then one linear merge)
// at the next read, so a run of additions costs one sort of the run. A removal is a binary search. An order
// that is not built (never read, invalidated, or not maintained) is rebuilt from the stored records by one
// sort when next read.
class TOrdre {
public:
  explicit TOrdre(std::vector<TCleChamp> cles) : FCles(std::move(cles)) {}

  const std::vector<TCleChamp>& Cles() const { return FCles; }
  bool PorteSur(int position) const;
  // Keys, then natural order: a total order.
  int Comparer(const TEnregistrement* a, const TEnregistrement* b) const;
  // The first n key fields of a record against n values (same sign convention as Comparer).
  int ComparerCle(const TEnregistrement* e, const std::vector<Variant>& valeurs, size_t n) const;
  // Where e stands (or would stand) among records sorted by this order: the first one not before it.
  size_t Place(const std::vector<TEnregistrement*>& lignes, const TEnregistrement* e) const;

  const std::vector<TEnregistrement*>& Lignes(const TStock& stock);
  // A stored record other than `exclu` whose key fields equal the values (one per key field, in key order);
  // null when none. Reads the sorted records and the pending ones without merging them on every call.
  const TEnregistrement* AutreAvecCle(const std::vector<Variant>& valeurs, const TEnregistrement* exclu,
                                      const TStock& stock);
  void Ajouter(TEnregistrement* e);
  void Retirer(TEnregistrement* e);
  void Invalider();
  bool Construit() const { return FConstruit; }
  // While false, additions and removals only invalidate the order.
  bool Maintenu = true;

private:
  void Fusionner();
  void Trier(std::vector<TEnregistrement*>& lignes) const;

  std::vector<TCleChamp> FCles;
  std::vector<TEnregistrement*> FTries;
  std::vector<TEnregistrement*> FAttente;
  bool FConstruit = false;
};

// A compiled filter text. Grammar: expression := terme { OR terme }; terme := facteur { AND facteur };
// facteur := NOT facteur | "(" expression ")" | operande operateur operande; operande := field name (or
// [name]) | 'text' | "text" | number | NULL; operateur := = <> < > <= >=. Keywords ignore letter case. A
// text literal ending with "*" compared by = or <> with a text field means "starts with" unless
// foNoPartialCompare. A literal compared with a field is converted to the field's kind when the filter is
// compiled (numbers are read with "." as decimal mark).
class TFiltre {
public:
  // EDatabaseError naming the problem for a syntax error, an unknown field or a literal that does not suit
  // its field.
  static std::unique_ptr<TFiltre> Compiler(const std::string& texte, const TFields& champs, TFilterOptions options);
  virtual ~TFiltre() = default;
  virtual bool Evaluer(const std::vector<Variant>& valeurs) const = 0;
};

}  // namespace memtable

// The working state of an open table (records, orders, view, cursor, buffers, filter, master link).
struct TMemTable::TDonnees {
  memtable::TStock Stock;
  uint64_t ProchainIdentifiant = 1;
  int64_t RangMax = 0;

  memtable::TOrdre Naturel{{}};
  std::unordered_map<const TIndexDef*, std::unique_ptr<memtable::TOrdre>> OrdresDefs;
  std::unique_ptr<memtable::TOrdre> OrdreChamps;  // IndexFieldNames naming no definition
  memtable::TOrdre* Courant = nullptr;             // resolved current order; null until resolved
  const TIndexDef* DefCourante = nullptr;

  // Visible records in the current order, kept only while a filter or a master link restricts them.
  std::vector<TEnregistrement*> Vue;
  bool VueValide = false;

  // Cursor: a record (its position found when needed) or a position (its record found when needed).
  TEnregistrement* Enreg = nullptr;
  size_t Pos = 0;
  bool EnregValide = true;
  bool PosValide = false;
  bool Bof = true, Eof = true;

  // Buffers of the edit, insert and key states; the record computed or filtered.
  std::vector<Variant> Tampon;
  TEnregistrement* EnregEdite = nullptr;
  TEnregistrement* EnregAvantInsertion = nullptr;
  // The new record the last Post stored, and its identifier (the pointer may be reused once freed).
  TEnregistrement* DernierInsere = nullptr;
  uint64_t IdDernierInsere = 0;
  bool Ajout = false;
  size_t PosDebutEdition = 0;
  std::vector<Variant> TamponCle;
  std::vector<bool> CleEcrite;
  std::vector<Variant>* TamponCalcul = nullptr;
  const std::vector<Variant>* TamponFiltre = nullptr;
  bool CalculEnCours = false;

  std::unique_ptr<memtable::TFiltre> Filtre;
  bool FiltreCompile = false;

  // Values of the records deleted while versions were kept, in deletion order.
  std::vector<std::vector<Variant>> VersionsSupprimees;

  bool MaitreActif = false;
  bool MaitreSansCorrespondance = false;
  std::vector<int> ChampsDetail;
  std::vector<Variant> ValeursMaitre;

  // Changes not yet told to the data sources while controls are disabled (TEvenement bits).
  unsigned NotificationsEnAttente = 0;
  bool AChampsCalcules = false;

  // The default texts of new rows, converted once (see TField::ValeurDefaut): by field position, the text, what
  // its conversion read (the field's kind and size, the decimal mark, the road: text or variant) and the value
  // it gave. An entry serves only while every one of them is unchanged.
  struct TDefautConverti {
    std::string Texte;
    TFieldType Type = ftUnknown;
    int Taille = 0;
    char Decimale = 0;
    bool ParVariant = false;
    bool Valide = false;
    Variant Valeur;
  };
  std::vector<TDefautConverti> Defauts;

  // The master link's fields found by their names (CalculerValeursMaitre): the positions of the detail fields and
  // of the master's, kept while both lists of fields keep their stamps and the names are the same (the index's
  // fields among them when they stood for the detail fields). Empty stamp: nothing kept.
  struct TLienMaitre {
    uint64_t Empreinte = 0;
    const TFields* ChampsMaitre = nullptr;
    uint64_t EmpreinteMaitre = 0;
    std::string Maitres, Details, Index;
    bool ParIndex = false;
    std::vector<int> PositionsDetail, PositionsMaitre;
  };
  TLienMaitre Lien;
  // While DoOnNewRecord writes a field's default: that field's position and its road (-1 otherwise). The
  // field's own writer takes it (and clears it) once.
  int DefautEnCours = -1;
  bool DefautParVariant = false;
};

// What a table tells its data sources.
enum TEvenement : unsigned { evDonnees = 1, evEtat = 2, evActif = 4 };

}  // namespace kel
