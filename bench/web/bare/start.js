document.querySelector('#client button').focus();
