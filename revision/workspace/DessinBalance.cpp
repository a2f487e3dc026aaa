// What a cell of the revision balance grid shows (see the header).
#include "revision/workspace/DessinBalance.h"

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "revision/ledger/MarquesRevision.h"

#include "revision/workspace/SQLEspace.h"

namespace kel {

namespace dessin {

// Works out the look of a balance cell as plain data, then separately cuts long texts into lines.
// DessinerCelluleBalance sets the background first, then follows one of three paths: total line,
// collective account or ordinary account. Montant, MarqueVisa and Collaborateur fill the result
// for the columns these paths share. Visa and marker lists come through the context by pointer,
// and a null pointer is read as empty lists. DecouperTexteMultiligne depends on none of this and
// measures text only through the function it is given.
bool Dans(const std::set<std::string>& Liste, const std::string& Compte) { return Liste.count(Compte) > 0; }

void Montant(TCelluleBalance& R, const TLigneDessin& L, bool ZeroAffiche) {
  // The cell is flagged as an amount even when the line carries none; its text is then simply
  // empty.
  R.EnMontant = true;
  R.Texte = L.Montant ? TexteMontantBalance(*L.Montant, ZeroAffiche) : std::string();
}

void MarqueVisa(TCelluleBalance& R, const TLigneDessin& L, const TContexteDessin& C) {
  static const TListesVisas aucune;
  const TListesVisas& v = C.Visas ? *C.Visas : aucune;
  // The order gives the priority: when both calls answer true, mcIcone379 is shown.
  if (v.EtatVisa(false, L.Visa)) R.Marque = mcIcone379;
  else if (v.EtatVisa(true, L.Visa)) R.Marque = mcIcone306;
}

void Collaborateur(TCelluleBalance& R, const TLigneDessin& L, const TContexteDessin& C, bool Revision) {
  static const TListesVisas aucune;
  const TListesVisas& v = C.Visas ? *C.Visas : aucune;
  const std::string& compte = L.Visa.CptCode;
  const std::string& charge = Revision ? L.Visa.ColRev : L.Visa.ColSup;
  // The first list wins over the ColDif one. Within it the mark appears only while the line's own
  // ColRev or ColSup is blank, and only the supervision mark is green. An account in neither list
  // shows the field's text.
  if (Dans(Revision ? v.Revise : v.Supervise, compte)) {
    if (Trim(charge).empty()) {
      R.Texte = ValeurMarqueRevision();
      if (!Revision) R.Couleur = 0x8000;
    }
  } else if (Dans(Revision ? v.ReviseColDif : v.SuperviseColDif, compte)) {
    R.Texte = ValeurMarqueRevision();
  } else {
    R.Texte = L.Texte;
  }
}

}  // namespace dessin

using namespace dessin;

std::string TexteMontantBalance(Currency Montant, bool ZeroAffiche) {
  if (Montant == Currency() && !ZeroAffiche) return std::string();
  return KELFormater::Nombre(Montant, ktcMonnetaire);
}

TCelluleBalance DessinerCelluleBalance(TColonneDessin Colonne, const TLigneDessin& L, const TContexteDessin& C) {
  TCelluleBalance r;
  const bool ligneCompte = L.Type == tlbCompte || L.Type == tlbCollectif;
  // Selection hides the striping. Among account lines only even record numbers are tinted: record
  // 4 gets fcAlternatif, or fcJauneFonceLigne in a yellow column, while record 5 stays fcNormal.
  if (L.Selectionnee) r.Fond = fcSelection;
  else if (ligneCompte && L.NumeroEnreg % 2 == 0) r.Fond = L.ColonneJaune ? fcJauneFonceLigne : fcAlternatif;
  // A bound column without a value gets its background and nothing else. cdCollab and cdSuperv go
  // on, because their mark comes from the visa lists and can appear over an empty field.
  if (L.ChampLie && L.Texte.empty() && !L.Montant && Colonne != cdCollab && Colonne != cdSuperv) return r;

  if (EstLigneTotal(L.Type)) {
    if (!L.Selectionnee) r.Fond = L.Type == tlbSousClasse ? fcGrisSousCol : fcGrisCol;
    switch (Colonne) {
      case cdCyc:
        // Totals of classes C and F carry no fold sign. The others show "+" when their code is in
        // TotauxReplies and "-" when it is not.
        if (L.Classe == "C" || L.Classe == "F") break;
        r.Texte = Dans(C.TotauxReplies, L.Visa.CptCode) ? "+" : "-";
        r.Centre = r.Gras = true;
        break;
      case cdCompte:
        r.Texte = L.Lib;
        r.Gras = true;
        break;
      case cdLibelle:
        r.DecalageGauche = 120;
        r.Texte = L.Lib == "TOTAL CLASSE C" ? "TOTAL des CLIENTS" : L.Lib == "TOTAL CLASSE F" ? "TOTAL des FOURNISSEURS" : L.Lib;
        r.Gras = true;
        break;
      case cdNt: case cdNtMoins: case cdRv: case cdGED: case cdCollab: case cdSuperv: break;
      // On a total line a zero percentage is left blank, while a zero amount is written out on the
      // next line.
      case cdPourcentage: Montant(r, L, false); break;
      case cdMontant: Montant(r, L, true); break;
      case cdAutre: r.Texte = L.Texte; break;
    }
    return r;
  }

  if (L.Type == tlbCollectif) {
    switch (Colonne) {
      case cdCompte: case cdLibelle:
        r.Texte = L.Texte;
        r.Gras = true;
        break;
      case cdRv: MarqueVisa(r, L, C); break;
      case cdCollab: Collaborateur(r, L, C, true); break;
      case cdSuperv: Collaborateur(r, L, C, false); break;
      case cdMontant: case cdPourcentage: Montant(r, L, false); break;
      // cdCyc and the note and document columns land here, so a collective account shows their
      // field text, not bold, and never a note or document mark.
      default: r.Texte = L.Texte; break;
    }
    return r;
  }

  static const TMarqueursComptes aucun;
  const TMarqueursComptes& m = C.Marqueurs ? *C.Marqueurs : aucun;
  const std::string& compte = L.Visa.CptCode;
  const bool np1 = !C.Suffixe.empty();
  switch (Colonne) {
    case cdCyc: case cdCompte: case cdLibelle:
      r.Texte = L.Texte;
      if (L.Creance) r.Couleur = 255;
      break;
    case cdRv: MarqueVisa(r, L, C); break;
    case cdCollab: Collaborateur(r, L, C, true); break;
    case cdSuperv: Collaborateur(r, L, C, false); break;
    case cdNt:
      // One mark per cell, by priority: Suspens, then Nota or Calcul, then NoteTiers.
      if (C.NoteCptDispo) {
        if (Dans(m.Suspens, compte)) r.Marque = mcImage1;
        else if (Dans(m.Nota, compte) || Dans(m.Calcul, compte)) r.Marque = mcIcone306;
        else if (Dans(m.NoteTiers, compte)) r.Marque = mcImage4;
      }
      // The client notes only fill a cell still unmarked. With both flags on, an account in
      // NoteTiers and NoteClient already has mcImage4 and keeps it; with NoteCptDispo off it gets
      // mcIcone306.
      if (r.Marque == mcAucune && C.NoteCptCltFinalDispo) {
        if (Dans(m.NoteClient, compte)) r.Marque = mcIcone306;
        else if (Dans(m.NoteTiers, compte)) r.Marque = mcImage4;
      }
      break;
    case cdNtMoins:
      if (!C.NoteCptDispo) break;
      // A non-empty suffix means N+1, where the previous exercise is N and its own lists are read.
      // In N only NoteNM1 is available, and its mark is centred.
      if (np1) {
        if (Dans(m.SuspensN, compte)) r.Marque = mcImage1;
        else if (Dans(m.NotaN, compte) || Dans(m.CalculN, compte)) r.Marque = mcIcone306;
      } else if (Dans(m.NoteNM1, compte)) {
        r.Marque = mcIcone306;
        r.CentreMarque = true;
      }
      break;
    case cdGED:
      if (Dans(m.DocNetNp1, compte)) r.Marque = mcIcone306;
      else if (Dans(m.DocNmx, compte)) r.Marque = mcIcone304;
      break;
    case cdMontant: case cdPourcentage: Montant(r, L, false); break;
    case cdAutre: r.Texte = L.Texte; break;
  }
  return r;
}

TTexteMultiligne DecouperTexteMultiligne(const std::string& Texte, int32_t Largeur, int32_t Hauteur, int32_t HauteurLigne,
                                         const std::function<int32_t(const std::string&)>& LargeurTexte) {
  std::string texte = Texte;
  // CR LF is folded into "§" so that a single separator remains to be searched. Its length is
  // taken from the literal below, as it takes more than one byte in UTF-8.
  for (size_t p; (p = texte.find("\r\n")) != std::string::npos;) texte.replace(p, 2, "§");
  std::vector<std::string> paragraphes;
  // There is always one paragraph more than separators, so an empty text gives one empty
  // paragraph, and so does a trailing separator.
  for (size_t debut = 0;;) {
    const size_t p = texte.find("§", debut);
    paragraphes.push_back(texte.substr(debut, p == std::string::npos ? std::string::npos : p - debut));
    if (p == std::string::npos) break;
    debut = p + std::string("§").size();
  }
  TTexteMultiligne r;
  // The comparison is strict: with lines of 10 in a height of 30, the third would end exactly at
  // 30 and is refused, leaving two lines.
  const auto place = [&] { return r.Hauteur + HauteurLigne < Hauteur; };
  for (std::string reste : paragraphes) {
    if (reste.empty()) {
      if (!place()) return r;
      r.Lignes.emplace_back();
      r.Hauteur += HauteurLigne;
      continue;
    }
    while (!reste.empty()) {
      if (!place()) return r;
      // The longest beginning (whole UTF-8 characters) narrower than the rectangle, at least one character.
      size_t n = 0;
      for (size_t i = 1; i <= reste.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so no prefix ending just before
        // one is measured or kept.
        if (i < reste.size() && (static_cast<unsigned char>(reste[i]) & 0xC0) == 0x80) continue;
        if (LargeurTexte(reste.substr(0, i)) >= Largeur) break;
        n = i;
      }
      // Even a rectangle narrower than one character takes a whole one; without this, nothing
      // would be removed from the text and the lines would be empty.
      if (n == 0) {
        n = 1;
        while (n < reste.size() && (static_cast<unsigned char>(reste[n]) & 0xC0) == 0x80) ++n;
      }
      if (n < reste.size()) {
        // The blank stays at the end of the line it closes: if 4 characters of "ab cd" fit, the
        // cut falls after "ab " and "cd" starts the next line. A blank in first position is
        // ignored, as it would leave a line holding only that blank.
        const size_t blanc = reste.rfind(' ', n - 1);
        if (blanc != std::string::npos && blanc > 0) n = blanc + 1;
      }
      r.Lignes.push_back(reste.substr(0, n));
      r.Hauteur += HauteurLigne;
      reste.erase(0, n);
    }
  }
  return r;
}

}  // namespace kel
