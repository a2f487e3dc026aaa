// Helpers of the window tests that print or ask: the text, the words' boxes and sizes of a PDF an edition wrote
// (through pdftotext and pdfinfo), and an operator who answers the message boxes in turn.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KelMessageDlg.h"

namespace kel::test {

// The PDF's text as pdftotext lays it out; empty when it cannot be read.
inline std::string TextePDF(const std::string& Fichier) {
  std::string texte;
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdftotext -layout '" + Fichier + "' - 2>/dev/null").c_str(), "r"),
                                          pclose);
  std::array<char, 4096> t;
  size_t n;
  while (f && (n = fread(t.data(), 1, t.size(), f.get())) > 0) texte.append(t.data(), n);
  return texte;
}

// The same text page by page (pdftotext parts them with a form feed).
inline std::vector<std::string> PagesPDF(const std::string& Fichier) {
  const std::string texte = TextePDF(Fichier);
  std::vector<std::string> pages;
  size_t debut = 0;
  for (size_t p = texte.find('\f'); p != std::string::npos; p = texte.find('\f', debut = p + 1))
    pages.push_back(texte.substr(debut, p - debut));
  return pages;
}

// The pages with each run of blanks as one blank and the empty lines left out, as the prints' tests compare them.
inline std::vector<std::string> PagesMotsPDF(const std::string& Fichier) {
  std::vector<std::string> pages;
  for (const std::string& p : PagesPDF(Fichier)) {
    std::string page, ligne;
    for (size_t debut = 0; debut <= p.size();) {
      const size_t fin = std::min(p.find('\n', debut), p.size());
      std::string mots;
      for (size_t i = debut; i < fin;) {
        while (i < fin && (p[i] == ' ' || p[i] == '\t' || p[i] == '\r')) ++i;
        const size_t m = i;
        while (i < fin && p[i] != ' ' && p[i] != '\t' && p[i] != '\r') ++i;
        if (i > m) mots += (mots.empty() ? "" : " ") + p.substr(m, i - m);
      }
      if (!mots.empty()) page += mots + "\n";
      debut = fin + 1;
    }
    pages.push_back(page);
  }
  return pages;
}

// A word of a PDF where pdftotext -bbox places it: its page (from 1), its box in points from the page's top left.
struct TMotPDF {
  int Page = 0;
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  std::string Texte;
};
inline std::vector<TMotPDF> MotsPDF(const std::string& Fichier) {
  std::string xml;
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdftotext -bbox '" + Fichier + "' - 2>/dev/null").c_str(), "r"), pclose);
  std::array<char, 4096> t;
  size_t n;
  while (f && (n = fread(t.data(), 1, t.size(), f.get())) > 0) xml.append(t.data(), n);
  std::vector<TMotPDF> mots;
  int page = 0;
  for (size_t p = 0; (p = xml.find('<', p)) != std::string::npos; ++p) {
    if (xml.compare(p, 6, "<page ") == 0) {
      ++page;
      continue;
    }
    if (xml.compare(p, 6, "<word ") != 0) continue;
    TMotPDF m;
    m.Page = page;
    if (std::sscanf(xml.c_str() + p, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">", &m.X0, &m.Y0, &m.X1, &m.Y1) != 4) continue;
    const size_t debut = xml.find('>', p) + 1, fin = xml.find("</word>", debut);
    if (fin == std::string::npos) break;
    m.Texte = xml.substr(debut, fin - debut);
    for (const auto& [entite, c] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}})
      for (size_t e; (e = m.Texte.find(entite)) != std::string::npos;) m.Texte.replace(e, std::string(entite).size(), c);
    mots.push_back(std::move(m));
  }
  return mots;
}

// What pdfinfo says of a PDF: its page count and its page size in points; zeros when it cannot be read.
struct TInfosPDF {
  int Pages = 0;
  double Largeur = 0, Hauteur = 0;
};
inline TInfosPDF InfosPDF(const std::string& Fichier) {
  std::string infos;
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdfinfo '" + Fichier + "' 2>/dev/null").c_str(), "r"), pclose);
  std::array<char, 4096> t;
  size_t n;
  while (f && (n = fread(t.data(), 1, t.size(), f.get())) > 0) infos.append(t.data(), n);
  TInfosPDF r;
  if (const size_t p = infos.find("Pages:"); p != std::string::npos) std::sscanf(infos.c_str() + p + 6, "%d", &r.Pages);
  if (const size_t p = infos.find("Page size:"); p != std::string::npos)
    std::sscanf(infos.c_str() + p + 10, "%lf x %lf", &r.Largeur, &r.Hauteur);
  return r;
}

// Answers every message box with the queued answers (ParDefaut once they run out) and keeps the texts.
class TOperateurReponses : public IDialogueStandard {
public:
  explicit TOperateurReponses(int ParDefaut = mrOk) : FParDefaut(ParDefaut) {}
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    if (Reponses.empty()) return FParDefaut;
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  std::deque<int> Reponses;
  std::vector<std::string> Messages;

private:
  int FParDefaut;
};

}  // namespace kel::test
