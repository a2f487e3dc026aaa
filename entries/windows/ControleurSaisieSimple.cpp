// The commands of the simple entry (see the header).
#include "entries/windows/ControleurSaisieSimple.h"

#include "data/memtable/MemTable.h"
#include "entries/windows/ModeleSaisieSimple.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// The current model is asked for at each use and not kept, so the commands follow whichever model
// is current.
TModeleSaisieSimple& Modele() { return TModeleSaisieSimple::ModeleEnCours(); }

// n / d on raw fixed-point values, half away from zero, exact.
int64_t DivisionArrondie(__int128 n, __int128 d) {
  // The sign is set aside and the division done on absolute values, which makes halves round away
  // from zero on both sides: -25 / 10 gives 2 remainder 5, 5 x 2 >= 10 raises it to 3, and the
  // result is -3.
  const bool negatif = (n < 0) != (d < 0);
  if (n < 0) n = -n;
  if (d < 0) d = -d;
  __int128 q = n / d;
  if ((n % d) * 2 >= d) ++q;
  return static_cast<int64_t>(negatif ? -q : q);
}

// Amount x rate / 100, to the cent.
Currency AppliquerTaux(Currency Montant, Currency Taux) {
  // Both raw values carry the scale, so their product carries it twice; dividing by Echelle x 100
  // removes one scale and the percentage. 200 at rate 20 gives 40. The 128-bit product keeps large
  // amounts from overflowing 64 bits.
  const __int128 n = static_cast<__int128>(Montant.Brut()) * Taux.Brut();
  return KELFormater::ArrondiMonnetaire(Currency::DepuisBrut(DivisionArrondie(n, Currency::Echelle * 100)));
}

// Amount x 100 / rate, to the cent; the rate is not 0.
Currency RetirerTaux(Currency Montant, Currency Taux) {
  // The extra scale compensates for the one the division by the raw rate removes: 40 at rate 20
  // gives 40 x 100 / 20 = 200.
  const __int128 n = static_cast<__int128>(Montant.Brut()) * 100 * Currency::Echelle;
  return KELFormater::ArrondiMonnetaire(Currency::DepuisBrut(DivisionArrondie(n, Taux.Brut())));
}

}  // namespace

// Without a callback the command is dropped, so the entry can be driven with no view attached.
void TControleurSaisieSimple::NotifierAV(TCommandeEcritureAchatVente Commande, TLigneEcritureAchatVente* Ligne) {
  if (ActionEcritureAchatVente) ActionEcritureAchatVente(Commande, Ligne);
}

void TControleurSaisieSimple::NotifierTreso(TCommandeEcritureTresorerie Commande, TLigneEcritureTresorerie* Ligne) {
  if (ActionEcritureTresorerie) ActionEcritureTresorerie(Commande, Ligne);
}

bool TControleurSaisieSimple::DefinirJournalEnCours(const std::string& CodeJournal) {
  return Modele().DefinirJournalEnCours(CodeJournal);
}

void TControleurSaisieSimple::AnnulerSaisie() {
  TModeleSaisieSimple& m = Modele();
  TEcritureSimple* e = m.Ecriture();
  if (!e) return;
  e->AnnulerSaisie();
  if (m.EcritureAV()) {
    if (ActionEcritureAchatVente) NotifierAV(ceAVAnnulation, nullptr);
    else NotifierTreso(ceTresoAnnulation, nullptr);
  }
  // Freed last, because the steps above still work on the entry.
  m.LibererEcriture();
}

void TControleurSaisieSimple::ValiderEcriture(std::string& Result) {
  TModeleSaisieSimple& m = Modele();
  if (!m.Ecriture()) return;
  // The callback that is set decides the kind of entry announced; the two initialisations each set
  // one and clear the other.
  if (ActionEcritureAchatVente) NotifierAV(ceAVValidEnCours, nullptr);
  else NotifierTreso(ceTresoValidEnCours, nullptr);
  m.ValiderEcriture(Result);
  // Text in Result means the entry was refused: it stays current, and no validation is announced,
  // so it can be corrected and submitted again.
  if (!EstVide(Result)) return;
  if (ActionEcritureAchatVente) {
    // A purchase or sales entry is finished once posted and is released before the view is told,
    // so a listener may start the next one at once. A bank slip stays current, since its lines go
    // on being changed.
    m.LibererEcriture();
    NotifierAV(ceAVValidation, nullptr);
  } else if (ActionEcritureTresorerie) {
    NotifierTreso(ceTresoValidation, nullptr);
  }
}

// ---- Purchase and sales -----------------------------------------------------------------------------------------

void TControleurSaisieSimple::InitialiserEcritureAchatVente(TDateTime DateEcr, TDateTime DateEch,
                                                            const std::string& CodePce,
                                                            const std::string& LibCompteTiers,
                                                            const std::string& LibelleEcr, bool EstFact,
                                                            TSurActionEcritureAchatVente ActionEcriture) {
  TModeleSaisieSimple& m = Modele();
  // The entry in progress is dropped before any check, so a refused initialisation leaves no
  // current entry.
  m.LibererEcriture();
  if (EstVide(LibCompteTiers)) throw ECompteInvalide(ECompteInvalide::TMessage{}, "Compte tiers non renseigné !");
  m.EstDateEcritureValide(DateEcr);
  // A due date of 0 means none and is not checked.
  if (DateEch != 0) m.EstDateEcritureValide(DateEch);
  try {
    m.EstCompteInterditSaisie(*m.TableComptesTiers(), LibCompteTiers);
  } catch (const ECompteInvalide&) {
    // An account refused by the check is not an error yet: the model first tries to create it from
    // the label, and only a failed creation reaches the caller.
    if (!m.CreerCompte(LibCompteTiers))
      throw ECompteInvalide(ECompteInvalide::TMessage{}, Format("Impossible de créer le compte \"%s\" !", LibCompteTiers));
  }
  auto e = std::make_unique<TEcritureAchatVente>();
  e->CodeJournal = m.RecupererJournalEnCours();
  e->DateEcriture = DateEcr;
  e->DateEcheance = DateEch;
  e->EstFacture = EstFact;
  // This call takes no account and answers from the model's state, so it must follow the check or
  // creation of the account above.
  e->CptCodeTiers = m.RecupererCodeCompteTiers();
  e->LibelleEcriture = LibelleEcr;
  e->CodePiece = CodePce;
  m.DefinirEcriture(std::move(e));
  // Replacing one callback and clearing the other keeps ValiderEcriture and AnnulerSaisie from
  // addressing the view of an earlier entry of the other kind.
  ActionEcritureAchatVente = std::move(ActionEcriture);
  ActionEcritureTresorerie = nullptr;
}

TLigneEcritureAchatVente* TControleurSaisieSimple::AjouterLigneAV() {
  TEcritureAchatVente* e = Modele().EcritureAV();
  if (!e) return nullptr;
  // The entry owns the line; the pointer returned is only borrowed and ends with the line's
  // removal or the entry's release. The cast relies on the line passed in being of that very type.
  auto& ligne = static_cast<TLigneEcritureAchatVente&>(e->AjouterLigne(std::make_unique<TLigneEcritureAchatVente>()));
  NotifierAV(ceAVAjoutLigne, &ligne);
  return &ligne;
}

void TControleurSaisieSimple::ChargerEcritureAV() {
  TModeleSaisieSimple& m = Modele();
  TEcritureAchatVente* e = m.EcritureAV();
  if (!e) return;
  // An entry that already has lines only gets a blank one to type in; the prefilling below is for
  // an empty entry.
  if (!e->EstVide()) {
    AjouterLigneAV();
    return;
  }
  // The sources are tried in order and the second is not queried when the first leaves at least
  // one line: the entry mask, then the last entry, then the reference account alone.
  if (AjouterEcritureAV(m.RecupererMasqueSaisieAV()) || AjouterEcritureAV(m.RecupererDerniereEcritureAV())) {
    NotifierAV(ceAVEcrAjoutee, nullptr);
    return;
  }
  AjouterCompteRef();
}

bool TControleurSaisieSimple::AjouterEcritureAV(std::unique_ptr<TMemTable> Requete) {
  TModeleSaisieSimple& m = Modele();
  if (Requete) {
    // The VAT column is optional in the source; without it the VAT stays as computed from the
    // rate.
    const bool avecTVA = Requete->FindField("montant_tva") != nullptr;
    for (Requete->First(); !Requete->Eof(); Requete->Next()) {
      TLigneEcritureAchatVente* ligne = AjouterLigneAV();
      if (!ligne) break;
      try {
        // The order matters: the account may bring a default VAT code, the code gives the rate,
        // and the amount is then taxed at that rate.
        DefinirCptCodeLigne(ligne, Requete->FieldByName("cpt_code").AsString());
        DefinirCodeTVALigne(ligne, Requete->FieldByName("tva_code").AsString());
        // Debit and credit are added to get one amount whichever side holds it: debit 0 and credit
        // 150 give 150.
        DefinirMontantHTLigne(ligne, LireMontant(*Requete, "debit") + LireMontant(*Requete, "credit"));
        if (avecTVA) {
          // A VAT amount of 0 in the source is treated as not given and leaves the computed one.
          const Currency tva = LireMontant(*Requete, "montant_tva");
          if (tva != Currency()) DefinirMontantTVALigne(ligne, tva);
        }
        // Inside the try block, so a line refused as a whole is withdrawn like one with a bad
        // account or VAT code.
        ValiderLigne(ligne->CodeCpt, ligne->CodeTVA);
      } catch (const ECompteInvalide&) {
        // Only the faulty line is dropped and the loop goes on; exceptions of other types leave
        // the method.
        SupprimerLigneAV(ligne->NumLigne);
      } catch (const ETVAInvalide&) {
        SupprimerLigneAV(ligne->NumLigne);
      }
    }
  }
  // The answer is whether the entry has lines now, so a null source, an empty one and one whose
  // lines were all refused count alike as nothing loaded.
  const TEcritureAchatVente* e = m.EcritureAV();
  return e && !e->EstVide();
}

bool TControleurSaisieSimple::AjouterCompteRef() {
  TModeleSaisieSimple& m = Modele();
  TLigneEcritureAchatVente* ligne = AjouterLigneAV();
  if (!ligne) return false;
  try {
    DefinirCptCodeLigne(ligne, m.RecupererCompteRef());
  } catch (const ECompteInvalide&) {
    // The line added above is kept when the reference account is refused, so the user still has a
    // blank line to fill in.
    return false;
  }
  NotifierAV(ceAVAjoutCompteRef, ligne);
  return true;
}

void TControleurSaisieSimple::SupprimerLigneAV(int32_t IdxLigne) {
  TEcritureAchatVente* e = Modele().EcritureAV();
  if (!e) return;
  e->SupprimerLigne(IdxLigne);
  // The real line no longer exists at this point, so the view receives a temporary one carrying
  // only the number. Its pointer is valid during the call only.
  TLigneEcritureAchatVente temoin;
  temoin.NumLigne = IdxLigne;
  NotifierAV(ceAVSuppressionLigne, &temoin);
}

namespace {
TLigneEcritureAchatVente* LigneAV(int32_t IdxLigne) {
  TEcritureAchatVente* e = TModeleSaisieSimple::ModeleEnCours().EcritureAV();
  // Unlike the commands that quietly do nothing without an entry, access by index raises, so the
  // setters below get a line or an exception, never null.
  if (!e) throw EIdxLigneInvalide(Format("Index %d inexistant", IdxLigne));
  return &e->RecupererLigne(IdxLigne);
}
}  // namespace

// The four setters by index only find the line; the work, the notifications and the recalculations
// are in the methods taking a pointer, which the loading of an entry also uses.
void TControleurSaisieSimple::DefinirCptCode(int32_t IdxLigne, const std::string& CptCode) {
  DefinirCptCodeLigne(LigneAV(IdxLigne), CptCode);
}
void TControleurSaisieSimple::DefinirCodeTVA(int32_t IdxLigne, const std::string& CodeTVA) {
  DefinirCodeTVALigne(LigneAV(IdxLigne), CodeTVA);
}
void TControleurSaisieSimple::DefinirMontantHT(int32_t IdxLigne, Currency MontantHT) {
  DefinirMontantHTLigne(LigneAV(IdxLigne), MontantHT);
}
void TControleurSaisieSimple::DefinirMontantTVA(int32_t IdxLigne, Currency MontantTVA) {
  DefinirMontantTVALigne(LigneAV(IdxLigne), MontantTVA);
}

void TControleurSaisieSimple::ValiderLigne(const std::string& CptLib, const std::string& TVACode) {
  TModeleSaisieSimple& m = Modele();
  if (m.EcritureAV()) m.ValiderLigneAV(CptLib, TVACode);
}

void TControleurSaisieSimple::DefinirCptCodeLigne(TLigneEcritureAchatVente* Ligne, const std::string& CptCode) {
  TModeleSaisieSimple& m = Modele();
  m.DefinirCptCode(Ligne, CptCode);
  NotifierAV(ceAVModifCompte, Ligne);
  // A VAT code already on the line is kept; only a blank one takes the account's code, and only
  // when the journal handles VAT.
  if (Ligne && EstVide(Ligne->CodeTVA) && m.GestionTVASurJournal()) {
    try {
      DefinirCodeTVALigne(Ligne, m.TableComptesHT()->FieldByName("tva_code").AsString());
    } catch (const ETVAInvalide&) {
    }
  }
}

void TControleurSaisieSimple::DefinirCodeTVALigne(TLigneEcritureAchatVente* Ligne, const std::string& CodeTVA) {
  if (!Ligne) return;
  TModeleSaisieSimple& m = Modele();
  try {
    m.DefinirCodeTVA(Ligne, CodeTVA);
    NotifierAV(ceAVModifCodeTVA, Ligne);
    // The rate lookup can refuse the code too, which is why it sits in the same try block as the
    // assignment.
    RecalculerMontantTVA(Ligne, Ligne->MontantHT, m.RecupererTauxTVA(CodeTVA));
  } catch (const ETVAInvalide&) {
    // The refused code is removed and the view told before the exception goes on, so line and view
    // agree whatever the caller does with it.
    m.DefinirCodeTVA(Ligne, "");
    NotifierAV(ceAVModifCodeTVA, Ligne);
    throw;
  }
}

void TControleurSaisieSimple::DefinirMontantHTLigne(TLigneEcritureAchatVente* Ligne, Currency Montant) {
  TModeleSaisieSimple& m = Modele();
  m.DefinirMontantHT(Ligne, Montant);
  NotifierAV(ceAVModifMontantHT, Ligne);
  // The amount is read back from the line, so the VAT follows the value the model kept and not the
  // argument.
  if (Ligne) RecalculerMontantTVA(Ligne, Ligne->MontantHT, m.RecupererTauxTVA(Ligne->CodeTVA));
}

void TControleurSaisieSimple::DefinirMontantTVALigne(TLigneEcritureAchatVente* Ligne, Currency Montant) {
  TModeleSaisieSimple& m = Modele();
  m.DefinirMontantTVA(Ligne, Montant);
  NotifierAV(ceAVModifMontantTVA, Ligne);
  // Typing the VAT works backwards to the amount excluding VAT: 40 at rate 20 sets 200.
  if (Ligne) RecalculerMontantHT(Ligne, Ligne->MontantTVA, m.RecupererTauxTVA(Ligne->CodeTVA));
}

void TControleurSaisieSimple::RecalculerMontantTVA(TLigneEcritureAchatVente* Ligne, Currency HT, Currency Taux) {
  TModeleSaisieSimple& m = Modele();
  // An intra-community account carries no VAT on the line, whatever the rate of its code.
  const Currency tva = m.EstCompteIntraComm(*m.TableComptesHT(), Ligne->CodeCpt) ? Currency() : AppliquerTaux(HT, Taux);
  // The model is written directly here and in RecalculerMontantHT. Going through the
  // DefinirMontant...Ligne methods would make each amount recompute the other without end.
  m.DefinirMontantTVA(Ligne, tva);
  NotifierAV(ceAVModifMontantTVA, Ligne);
}

void TControleurSaisieSimple::RecalculerMontantHT(TLigneEcritureAchatVente* Ligne, Currency TVA, Currency Taux) {
  // At rate 0 no amount excluding VAT follows from the VAT: the one keyed stays.
  if (Taux == Currency()) return;
  Modele().DefinirMontantHT(Ligne, RetirerTaux(TVA, Taux));
  NotifierAV(ceAVModifMontantHT, Ligne);
}

// ---- Bank and cash ---------------------------------------------------------------------------------------------

void TControleurSaisieSimple::InitialiserEcritureTresorerie(const std::string& CodeJournal, TDateTime DateEcr,
                                                            TSurActionEcritureTresorerie ActionEcriture) {
  TModeleSaisieSimple& m = Modele();
  m.LibererEcriture();
  m.DefinirEcriture(std::make_unique<TEcritureTresorerie>());
  // The empty slip is already current while its journal, date and balance are set, so any failure
  // must release it, or a half-filled slip would remain the current entry.
  try {
    m.DefinirJournalEnCours(CodeJournal);
    m.EstDateEcritureValide(DateEcr);
    TEcritureTresorerie& b = *m.EcritureTreso();
    b.DateEcriture = DateEcr;
    b.CodeJournal = m.RecupererJournalEnCours();
    int a = 0, mo = 0, j = 0;
    DecodeDate(DateEcr, a, mo, j);
    // The balance is asked for by year and month, the day being ignored: 15 March 2024 asks for
    // 2024 and 3.
    b.SoldeBanque = m.RecupererSoldeJournal(b.CodeJournal, a, mo);
  } catch (...) {
    m.LibererEcriture();
    throw;
  }
  ActionEcritureTresorerie = std::move(ActionEcriture);
  ActionEcritureAchatVente = nullptr;
}

void TControleurSaisieSimple::ChargerBordereauTreso(int32_t EcrCode) {
  TModeleSaisieSimple& m = Modele();
  TEcritureTresorerie* b = m.EcritureTreso();
  if (!b) return;
  // The reader calls back for each line it adds, so the view fills up as the slip is read.
  LireTexteBordereauTreso(m.RecupererLignesEcritureTreso(EcrCode), *b,
                          [this](TLigneEcritureTresorerie& l) { NotifierTreso(ceTresoAjoutLigne, &l); });
}

void TControleurSaisieSimple::ModifierLigneTresorerie(int32_t LeCode, int32_t Jour, const std::string& Piece,
                                                      const std::string& CptLib, Currency Montant) {
  TModeleSaisieSimple& m = Modele();
  TEcritureTresorerie* b = m.EcritureTreso();
  // A locked slip is left as it is, with no message.
  if (!b || b->EstVerouillee) return;
  // Called before the line is looked up or changed, so an exception here leaves the slip
  // untouched.
  m.ValiderLigneTreso(CptLib, Montant);
  TLigneEcritureTresorerie* ligne = nullptr;
  // The list is searched directly because an unknown number is a normal case here: it means a line
  // to add.
  for (const auto& l : b->Lignes())
    if (l->NumLigne == LeCode) {
      ligne = static_cast<TLigneEcritureTresorerie*>(l.get());
      break;
    }
  if (ligne) {
    // A line added but not stored yet must stay etAjout: marked etModif, it would be taken for a
    // change to a stored line.
    if (ligne->EtatLigne != etAjout) ligne->EtatLigne = etModif;
  } else {
    ligne = &static_cast<TLigneEcritureTresorerie&>(b->AjouterLigne(std::make_unique<TLigneEcritureTresorerie>()));
    ligne->EtatLigne = etAjout;
  }
  ligne->Jour = Jour;
  ligne->Piece = Piece;
  ligne->CodeCpt = m.RecupererCodeCompteTiers();
  ligne->CptLib = m.TableComptesTiers()->FieldByName("cpt_lib").AsString();
  // One signed amount is keyed; the side it goes to depends on whether the account normally stands
  // in debit.
  RepartirDebitCredit(Montant, m.EstCompteAuDebit(ligne->CodeCpt), ligne->Debit, ligne->Credit);
  // Only an added line moves the last piece number on; editing an older line must not set the
  // numbering back.
  if (ligne->EtatLigne == etAjout) m.DefinirDernierNumeroPiece(Piece);
  else if (ligne->EtatLigne != etModif) throw EIdxLigneInvalide("Ligne invalide !");

  NotifierTreso(ceTresoValidEnCours, nullptr);
  std::string resultat;
  m.ValiderEcriture(resultat);
  // The slip as stored now, its lines back to their stored state: a later change must not post these again,
  // whether or not a view reloads it.
  int a = 0, mo = 0, j = 0;
  DecodeDate(b->DateEcriture, a, mo, j);
  if (TEcritureTresorerie* apres = m.EcritureTreso())
    LireTexteBordereauTreso(m.RecupererEcritureTreso(apres->CodeJournal, a, mo), *apres);
  // The lines were read again without a callback, so this single command is what makes the view
  // show the slip as stored.
  NotifierTreso(ceTresoRafraichissement, nullptr);
}

void TControleurSaisieSimple::SupprimerLigneTreso(int32_t LeCode) {
  TEcritureTresorerie* b = Modele().EcritureTreso();
  if (!b) return;
  TLigneEcritureTresorerie& ligne = b->RecupererLigne(LeCode);
  // A line not stored yet is simply taken out and announced through a temporary line holding its
  // number. Any other line stays in the list marked etSuppr, so the deletion is still known when
  // the slip is validated.
  if (ligne.EtatLigne == etAjout) {
    b->SupprimerLigne(LeCode);
    TLigneEcritureTresorerie temoin;
    temoin.NumLigne = LeCode;
    NotifierTreso(ceTresoSuppressionLigne, &temoin);
  } else {
    ligne.EtatLigne = etSuppr;
    NotifierTreso(ceTresoSuppressionLigne, &ligne);
  }
}

int32_t TControleurSaisieSimple::PlusGrandJourBordereauTreso() const {
  const TEcritureTresorerie* b = TModeleSaisieSimple::ModeleEnCours().EcritureTreso();
  // Without a slip the answer is 1, the first day of a month, so the caller always has a usable
  // day.
  return b ? b->PlusGrandJour() : 1;
}

}  // namespace kel
