// Turns the call stacks written in the report file ("Pile d'appel : $BASE=... $addr $addr ...") into
// function names and source lines, read from the symbol table and the line-number tables of the
// executable (ELF symbols and DWARF line programs, as the GNU toolchain writes them).
//
// TMAPCollection loads those tables once, sorted by address; lookups are binary searches. Addresses given
// to the lookups are those of the running process: ModuleBase (the load bias of the executable) is
// subtracted to find them in the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kel {

struct TMAPItem {
  uint64_t Addr;
  std::string Name;
};

struct TLine {
  uint64_t Addr;
  int32_t Line;
};

enum class TTypeSegment { Code, CodeInitialisation, Autre };

struct TSegment {
  int Index;
  uint64_t Start;
  uint64_t Length;
  TTypeSegment Type;
  uint64_t End() const { return Start + Length; }
};

class TMAPCollection {
public:
  // Loads the symbols, segments and line numbers of an ELF file. Raises kel::Exception when the file is
  // not a readable ELF file or holds no code segment.
  void LoadFromFile(const std::string& fileName);

  // Nearest symbol at or below Addr inside a code segment; empty when none. Displacement: Addr moved into
  // the file minus the symbol's address, or Addr itself when there is no result.
  std::string GetNearestSymbol(uint64_t addr, uint64_t& displacement) const;
  // Nearest line start at or below Addr inside a code segment; -1 when none.
  int32_t GetNearestLine(uint64_t addr, uint64_t& displacement) const;

  size_t Count() const { return FItems.size(); }
  const TMAPItem& Item(size_t i) const { return FItems[i]; }
  const std::vector<TSegment>& Segments() const { return FSegments; }
  uint64_t CodeBase() const { return FCodeBase; }
  uint64_t ModuleBase() const { return FModuleBase; }
  void SetModuleBase(uint64_t base) { FModuleBase = base; }
  bool HasLines() const { return FHasLines; }

private:
  bool DansCode(uint64_t adresse) const;

  std::vector<TMAPItem> FItems;
  std::vector<TLine> FLines;
  std::vector<TSegment> FSegments;
  uint64_t FCodeBase = 0;
  uint64_t FModuleBase = 0;
  bool FHasLines = false;
};

class TKELExceptionAnalyzer {
public:
  // Reads the executable's tables. A missing file raises "Le fichier map %s n'existe pas ou n'a pas réussi
  // à être chargé"; a file that cannot be read raises the loader's error.
  explicit TKELExceptionAnalyzer(const std::string& fichierMap);

  // Pile: blank-separated addresses written "$" and hexadecimal digits. Each element that resolves gives
  // one line followed by CRLF; an unreadable element gives "Adresse invalide : " and the element. The
  // element "$BASE=<hex>" (which also gives that line) sets the load address of the addresses after it.
  std::string ObtenirPileAppel(const std::string& pile);

  uint64_t ModuleBaseAddress = 0;
  const TMAPCollection& Map() const { return FMap; }

private:
  std::string ResoudreElement(const std::string& element);
  TMAPCollection FMap;
};

}  // namespace kel
