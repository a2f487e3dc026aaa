// A report edition as plain text: the text export filter the banded edition engine renders its pages into
// (quoted values separated by ";", one file line per printed line, in reading order), and the marking of
// such lines for the dot-matrix printing of an edition.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "reports/U_QRExport.h"

namespace kel {

struct TTexteExport {
  std::string Texte;
  double X = 0;
  double Y = 0;
};

class TTexteExportFilter : public TQRExportFilter {
public:
  explicit TTexteExportFilter(std::string FileName);
  ~TTexteExportFilter() override;
  TTexteExportFilter(const TTexteExportFilter&) = delete;
  TTexteExportFilter& operator=(const TTexteExportFilter&) = delete;

  // Creates (or empties) the file; EInOutError when it cannot.
  void Start(double PaperWidth, double PaperHeight, const TQRPolice& Font) override;
  void NewPage() override;
  void TextOut(double X, double Y, const TQRPolice& Font, uint32_t BGColor, TQRAlignement Alignment,
               const std::string& Text) override;
  // Writes the page's texts in reading order (the file in the ANSI code page); EInOutError on a failed write.
  void EndPage() override;
  void Finish() override;

  int NbPages() const { return FNbPages; }
  const std::vector<TTexteExport>& ListeTextes() const { return FListeTextes; }

private:
  void Ecrire(const std::string& Texte);

  std::string FFileName;
  int FNbPages = 0;
  std::FILE* FFicTxt = nullptr;
  std::vector<TTexteExport> FListeTextes;
};

// Puts Marque in front of Ligne when its ";"-separated columns meet every condition of Conditions
// ("<column>,<value>[,<value>...]" separated by ";"; a "D" in the column number asks for "begins with",
// else "contains"; exactly one value of each condition must match). A column that is not a number raises
// EConvertError.
bool MarquerLigneSiConditions(std::string& Ligne, const std::string& Marque, const std::string& Conditions);

}  // namespace kel
