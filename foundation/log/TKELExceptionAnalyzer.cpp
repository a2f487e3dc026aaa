// Symbol and line tables of an ELF executable, read with libelf and libdw.
#include "foundation/log/TKELExceptionAnalyzer.h"

#include <cxxabi.h>
#include <elfutils/libdw.h>
#include <fcntl.h>
#include <gelf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

std::string Demangler(const char* nom) {
  int statut = 0;
  char* clair = abi::__cxa_demangle(nom, nullptr, nullptr, &statut);
  std::string r = (statut == 0 && clair) ? clair : nom;
  std::free(clair);
  return r.size() > 255 ? r.substr(0, 255) : r;
}

// Closes the file and the ELF handles whatever happens while loading.
struct FichierElf {
  int fd = -1;
  Elf* elf = nullptr;
  Dwarf* dwarf = nullptr;
  ~FichierElf() {
    if (dwarf) dwarf_end(dwarf);
    if (elf) elf_end(elf);
    if (fd >= 0) close(fd);
  }
};

template <typename T> void TrierUnique(std::vector<T>& v) {
  // Sorted by address; of two entries at one address, the first one read stays.
  std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.Addr < b.Addr; });
  v.erase(std::unique(v.begin(), v.end(), [](const T& a, const T& b) { return a.Addr == b.Addr; }), v.end());
}

template <typename T> const T* Plancher(const std::vector<T>& v, uint64_t adresse) {
  auto it = std::upper_bound(v.begin(), v.end(), adresse, [](uint64_t a, const T& e) { return a < e.Addr; });
  if (it == v.begin()) return nullptr;
  return &*std::prev(it);
}

}  // namespace

void TMAPCollection::LoadFromFile(const std::string& fileName) {
  FItems.clear();
  FLines.clear();
  FSegments.clear();
  FHasLines = false;

  elf_version(EV_CURRENT);
  FichierElf f;
  f.fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (f.fd < 0) throw Exception("Segment map not found");
  f.elf = elf_begin(f.fd, ELF_C_READ, nullptr);
  if (!f.elf || elf_kind(f.elf) != ELF_K_ELF) throw Exception("Segment map not found");

  size_t indexNoms = 0;
  if (elf_getshdrstrndx(f.elf, &indexNoms) != 0) throw Exception("Segment map not found");

  // Segments: the allocated sections in file order; only code sections carry symbols and lines.
  std::vector<size_t> sectionsCode;
  Elf_Scn* scn = nullptr;
  Elf_Scn* tableSymboles = nullptr;
  Elf_Scn* tableDynamique = nullptr;
  int numero = 0;
  while ((scn = elf_nextscn(f.elf, scn)) != nullptr) {
    GElf_Shdr entete;
    if (!gelf_getshdr(scn, &entete)) continue;
    if (entete.sh_type == SHT_SYMTAB) tableSymboles = scn;
    if (entete.sh_type == SHT_DYNSYM) tableDynamique = scn;
    if (!(entete.sh_flags & SHF_ALLOC) || entete.sh_size == 0) continue;
    const char* nom = elf_strptr(f.elf, indexNoms, entete.sh_name);
    std::string n = nom ? nom : "";
    TTypeSegment type = TTypeSegment::Autre;
    if (entete.sh_flags & SHF_EXECINSTR)
      type = (n == ".init" || n == ".fini") ? TTypeSegment::CodeInitialisation : TTypeSegment::Code;
    FSegments.push_back({++numero, entete.sh_addr, entete.sh_size, type});
    if (n == ".text") FCodeBase = entete.sh_addr;
  }
  if (std::none_of(FSegments.begin(), FSegments.end(), [](const TSegment& s) { return s.Type == TTypeSegment::Code; }))
    throw Exception("No segments found");

  // Public symbols: the functions of the full symbol table (the dynamic one when the file is stripped).
  Elf_Scn* table = tableSymboles ? tableSymboles : tableDynamique;
  if (table) {
    GElf_Shdr entete;
    gelf_getshdr(table, &entete);
    Elf_Data* donnees = elf_getdata(table, nullptr);
    size_t nombre = entete.sh_entsize ? entete.sh_size / entete.sh_entsize : 0;
    for (size_t i = 0; donnees && i < nombre; ++i) {
      GElf_Sym sym;
      if (!gelf_getsym(donnees, static_cast<int>(i), &sym)) continue;
      if (GELF_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_value == 0) continue;
      const char* nom = elf_strptr(f.elf, entete.sh_link, sym.st_name);
      if (!nom || !*nom || !DansCode(sym.st_value)) continue;
      FItems.push_back({sym.st_value, Demangler(nom)});
    }
  }
  TrierUnique(FItems);

  // Line numbers of every compilation unit.
  f.dwarf = dwarf_begin_elf(f.elf, DWARF_C_READ, nullptr);
  if (f.dwarf) {
    Dwarf_Off decalage = 0, suivant = 0;
    size_t tailleEntete = 0;
    while (dwarf_nextcu(f.dwarf, decalage, &suivant, &tailleEntete, nullptr, nullptr, nullptr) == 0) {
      Dwarf_Die unite;
      Dwarf_Lines* lignes = nullptr;
      size_t nombre = 0;
      if (dwarf_offdie(f.dwarf, decalage + tailleEntete, &unite) &&
          dwarf_getsrclines(&unite, &lignes, &nombre) == 0) {
        for (size_t i = 0; i < nombre; ++i) {
          Dwarf_Line* ligne = dwarf_onesrcline(lignes, i);
          Dwarf_Addr adresse;
          int numeroLigne;
          bool fin = false;
          if (!ligne || dwarf_lineaddr(ligne, &adresse) != 0 || dwarf_lineno(ligne, &numeroLigne) != 0) continue;
          dwarf_lineendsequence(ligne, &fin);
          if (fin || !DansCode(adresse)) continue;
          FLines.push_back({adresse, numeroLigne});
        }
      }
      decalage = suivant;
    }
  }
  TrierUnique(FLines);
  FHasLines = !FLines.empty();
}

bool TMAPCollection::DansCode(uint64_t adresse) const {
  for (const TSegment& s : FSegments)
    if (s.Type != TTypeSegment::Autre && s.Start <= adresse && adresse < s.End()) return true;
  return false;
}

std::string TMAPCollection::GetNearestSymbol(uint64_t addr, uint64_t& displacement) const {
  displacement = addr;
  uint64_t deplacee = addr - FModuleBase;
  if (FItems.empty() || !DansCode(deplacee)) return std::string();
  const TMAPItem* item = Plancher(FItems, deplacee);
  if (!item) return std::string();
  displacement = deplacee - item->Addr;
  return item->Name;
}

int32_t TMAPCollection::GetNearestLine(uint64_t addr, uint64_t& displacement) const {
  displacement = addr;
  uint64_t deplacee = addr - FModuleBase;
  if (FLines.empty() || !DansCode(deplacee)) return -1;
  const TLine* ligne = Plancher(FLines, deplacee);
  if (!ligne) return -1;
  displacement = deplacee - ligne->Addr;
  return ligne->Line;
}

TKELExceptionAnalyzer::TKELExceptionAnalyzer(const std::string& fichierMap) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fichierMap, ec))
    throw Exception(Format("Le fichier map %s n'existe pas ou n'a pas réussi à être chargé", fichierMap));
  FMap.LoadFromFile(fichierMap);
}

std::string TKELExceptionAnalyzer::ResoudreElement(const std::string& element) {
  const std::string invalide = "Adresse invalide : " + element;
  if (element.rfind("$BASE=", 0) == 0) {
    // The load address written before the stack: later addresses are relative to it.
    char* fin = nullptr;
    unsigned long long base = std::strtoull(element.c_str() + 6, &fin, 16);
    if (fin && *fin == '\0' && element.size() > 6) ModuleBaseAddress = base;
    return invalide;
  }
  if (element.size() < 2 || element[0] != '$') return invalide;
  char* fin = nullptr;
  unsigned long long adresse = std::strtoull(element.c_str() + 1, &fin, 16);
  if (!fin || *fin != '\0') return invalide;

  FMap.SetModuleBase(ModuleBaseAddress);
  uint64_t deplacement = 0;
  // A return address points after the call; one byte back names the calling line.
  uint64_t cible = adresse > 0 ? adresse - 1 : adresse;
  std::string symbole = FMap.GetNearestSymbol(cible, deplacement);
  if (symbole.empty()) return std::string();
  int32_t ligne = FMap.GetNearestLine(cible, deplacement);
  if (ligne >= 0) return symbole + " (ligne " + std::to_string(ligne) + ")";
  return symbole + Format(" : $%llX", static_cast<unsigned long long>(adresse));
}

std::string TKELExceptionAnalyzer::ObtenirPileAppel(const std::string& pile) {
  std::string resultat;
  size_t pos = 0;
  while (pos <= pile.size()) {
    // Blanks separate the elements; the stack text of an exception holds CRLF between them.
    size_t fin = pile.find_first_of(" \r\n", pos);
    if (fin == std::string::npos) fin = pile.size();
    std::string element = pile.substr(pos, fin - pos);
    if (!element.empty()) {
      std::string ligne = ResoudreElement(element);
      if (!ligne.empty()) resultat += ligne + "\r\n";
    }
    pos = fin + 1;
  }
  return resultat;
}

}  // namespace kel
